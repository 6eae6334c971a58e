// A particle effect node read from a property-list emitter file (.plist).
//
// Particles are visual only: they draw their numbers from a private generator
// seeded per system, never from the director's random source, so an effect can
// never change the game's own draws. Particles live in the node's own space:
// moving the node moves the particles already born.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/particle_config.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace engine {

class Texture;

class ParticleSystem : public Node {
  public:
    // Reads a content plist ("effects/x.plist", resolved by Director::fullPath); its picture
    // comes from textureFileName next to the plist or from the embedded image. Null after a
    // log line naming the file and the reason.
    static ParticleSystem* create(const std::string& plistPath);
    // A system from settings already read, drawing `texture` (null draws plain squares).
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture* texture);

    bool init(const std::string& plistPath);
    bool initWithConfig(const ParticleConfig& config, Texture* texture);

    // Seconds of emission from the start; -1 emits until stopped.
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    // When true the node removes itself from its parent once emission ended and the last
    // particle died.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemove_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // True while particles are still being emitted.
    bool isActive() const { return active_; }
    // Ends emission now; living particles play out.
    void stopSystem();
    // Starts again from time 0, without the living particles.
    void resetSystem();
    // Particles alive now.
    std::size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return config_.maxParticles; }
    // Particles born per second (maxParticles / lifespan).
    float getEmissionRate() const { return config_.emissionRate(); }
    const ParticleConfig& getConfig() const { return config_; }
    Texture* getTexture() const { return texture_.get(); }
    // Restarts the private generator (tests use it for exact particle paths).
    void setRandomSeed(uint64_t seed);

    // Advances emission and every particle by dt seconds.
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world, float opacity) override;
    const char* kind() const override { return "particles"; }
    std::string describe() const override { return source_; }

  protected:
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
    template <class T, class... Params, class... Args>
    friend T* createObject(bool (T::*init)(Params...), Args&&... args);
    ParticleSystem() = default;
    ~ParticleSystem() override = default;

  private:
    struct Particle {
        Vec2 pos, dir;
        float radialAccel = 0.f, tangentialAccel = 0.f;
        float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;
        ParticleColor color, deltaColor;
        float size = 0.f, deltaSize = 0.f;
        float rotation = 0.f, deltaRotation = 0.f;
        float timeToLive = 0.f;
    };

    float random01();
    // Uniform in [-1, 1].
    float randomMinus1To1() { return random01() * 2.f - 1.f; }
    void addParticle();
    void advance(Particle& p, float dt) const;
    void finish();

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::string source_;
    std::vector<Particle> particles_;
    uint64_t randomState_ = 0x9E3779B97F4A7C15ull;
    float elapsed_ = 0.f;
    float emitCounter_ = 0.f;
    bool active_ = true;
    bool autoRemove_ = false;
    // Gravity mode with no radial or tangential acceleration: the pull needs no direction.
    bool plainGravity_ = false;
};

}  // namespace engine
