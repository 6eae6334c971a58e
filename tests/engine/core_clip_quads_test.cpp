// Sprites, bars and particles hand their quads to the renderer with the clip written in
// place; other nodes' quads are copied by each clipping level. Both ways must reach the
// renderer with the same clip, nested levels included.
#include <SDL.h>

#include <string>

#include "core_fixture.h"
#include "engine/assets/particle_system.h"
#include "engine/core/clip_node.h"
#include "engine/render/null_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"

using namespace engine;

namespace coretest {
namespace {

// Draws one quad through the renderer's own drawQuad, the way any game node may.
class PlainQuad : public Node {
  public:
    void draw(Renderer& r, const AffineTransform& world, float opacity) override {
        Quad q;
        q.corners[0] = world.apply({0, 0});
        q.corners[2] = world.apply({4, 4});
        q.color.a = static_cast<uint8_t>(opacity * 255.f);
        r.drawQuad(q);
    }
};

class ClipQuadsTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        director->setRenderer(&renderer);
    }
    void TearDown() override {
        director->setRenderer(nullptr);
        CoreTest::TearDown();
    }
    // A system whose few still particles live long, drawing plain squares.
    static ParticleSystem* particles() {
        ParticleConfig config;
        config.maxParticles = 8;
        config.lifespan = 2.f;
        config.startSize = config.finishSize = 3.f;
        config.startColor = config.finishColor = {1.f, 1.f, 1.f, 1.f};
        return ParticleSystem::createWithConfig(config, nullptr);
    }
    // One of each kind of drawer below `parent`, in drawing order: plain, sprite, particles.
    static void fill(Node* parent, ParticleSystem*& system) {
        parent->addChild(createObject<PlainQuad>());
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        Sprite* sprite = Sprite::createWithTexture(Texture::createWithSurface(pixels, "<four>"));
        ASSERT_NE(sprite, nullptr);
        parent->addChild(sprite);
        system = particles();
        parent->addChild(system);
    }
    NullRenderer renderer;
};

TEST_F(ClipQuadsTest, EveryKindOfQuadCarriesTheSameClipAtEveryLevel) {
    // Rectangles whose overlap, narrowed by them once more, rounds to another width
    // (16 becomes 15.999999): a quad must be narrowed by each level exactly once.
    ClippingNode* outer = ClippingNode::create(Rect(0.2f, 0.f, 23.6f, 30.f));
    scene->addChild(outer);
    ParticleSystem* systems[3] = {};
    ASSERT_NO_FATAL_FAILURE(fill(outer, systems[0]));
    ClippingNode* inner = ClippingNode::create(Rect(7.8f, 0.f, 20.4f, 30.f));
    outer->addChild(inner);
    ASSERT_NO_FATAL_FAILURE(fill(inner, systems[1]));
    ASSERT_NO_FATAL_FAILURE(fill(scene, systems[2]));  // outside every clip
    for (int i = 0; i < 60; ++i) step(1.f / 60.f);
    director->drawScene();

    struct Level {
        const char* what;
        bool clipped;
        Rect clip;
    };
    const Rect outerClip = outer->getWorldClipRect();
    const Level levels[] = {
        {"outer", true, outerClip},
        {"inner", true, intersectRects(inner->getWorldClipRect(), outerClip)},
        {"none", false, Rect()},
    };
    // Each level draws its plain quad, its sprite's quad, then its particles.
    const auto& quads = renderer.quads();
    std::size_t at = 0;
    for (int l = 0; l < 3; ++l) {
        SCOPED_TRACE(levels[l].what);
        ASSERT_GE(systems[l]->getParticleCount(), 2u);
        const std::size_t end = at + 2 + systems[l]->getParticleCount();
        ASSERT_LE(end, quads.size());
        for (std::size_t i = at; i < end; ++i) {
            SCOPED_TRACE(i - at);
            EXPECT_EQ(quads[i].clipped, levels[l].clipped);
            if (levels[l].clipped) {
                EXPECT_EQ(quads[i].clip, levels[l].clip);
            }
        }
        at = end;
    }
    EXPECT_EQ(at, quads.size());
}

}  // namespace
}  // namespace coretest
