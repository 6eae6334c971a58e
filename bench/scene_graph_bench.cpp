// Scene-graph update cost: one director step with 2,000 nodes running actions.
#include <benchmark/benchmark.h>

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/render/renderer.h"

using namespace engine;

namespace {

// Counts quads so the drawing walk has a cheap, realistic sink.
class CountingRenderer : public Renderer {
  public:
    void beginFrame() override { quads = 0; }
    void drawQuad(const Quad&) override { ++quads; }
    void endFrame() override {}
    Size frameSize() const override { return {480, 800}; }
    long quads = 0;
};

class Dot : public Node {
  public:
    void draw(Renderer& r, const AffineTransform& world, float opacity) override {
        Quad q;
        q.corners[0] = world.apply({0, 0});
        q.corners[1] = world.apply({8, 0});
        q.corners[2] = world.apply({8, 8});
        q.corners[3] = world.apply({0, 8});
        q.color.a = static_cast<uint8_t>(opacity * 255.f);
        r.drawQuad(q);
    }
};

// 2,000 nodes in 40 columns of 50, each moving back and forth for ever; every
// fourth also fades and every tenth jumps, like a busy board with effects.
void buildScene(int count) {
    Director::resetInstance();
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    for (int col = 0; col * 50 < count; ++col) {
        Node* column = Node::create();
        scene->addChild(column);
        for (int i = 0; i < 50 && col * 50 + i < count; ++i) {
            Dot* n = createObject<Dot>();
            n->setPosition(col * 12.f, i * 16.f);
            n->setContentSize({8, 8});
            column->addChild(n, i % 3);
            auto* move = MoveBy::create(0.5f + 0.01f * i, {20, 0});
            n->runAction(RepeatForever::create(Sequence::create(move, move->reverse())));
            if (i % 4 == 0) {
                n->runAction(RepeatForever::create(
                    Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f))));
            }
            if (i % 10 == 0) {
                n->runAction(RepeatForever::create(JumpBy::create(0.3f, {0, 0}, 10, 1)));
            }
        }
    }
    d->step(0.f);  // drains the creation references
}

void BM_SceneGraphUpdate2000(benchmark::State& state) {
    buildScene(2000);
    Director* d = Director::getInstance();
    for (auto _ : state) d->step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * 2000);
    Director::resetInstance();
}
BENCHMARK(BM_SceneGraphUpdate2000)->Unit(benchmark::kMicrosecond);

void BM_SceneGraphUpdateAndVisit2000(benchmark::State& state) {
    buildScene(2000);
    Director* d = Director::getInstance();
    CountingRenderer renderer;
    d->setRenderer(&renderer);
    for (auto _ : state) d->step(1.f / 60.f);
    benchmark::DoNotOptimize(renderer.quads);
    state.SetItemsProcessed(state.iterations() * 2000);
    d->setRenderer(nullptr);
    Director::resetInstance();
}
BENCHMARK(BM_SceneGraphUpdateAndVisit2000)->Unit(benchmark::kMicrosecond);

}  // namespace
