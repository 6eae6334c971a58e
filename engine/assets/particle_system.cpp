/*
 * Loads an emitter's settings and picture, then gives birth to particles, moves them and draws
 * them as quads. Loading looks in the texture cache first and reads the plist only when nothing is
 * kept for its path; both ways of creating a node end in initWithConfig, which copies the
 * settings, clears the state and schedules updates. Each update emits first, then ages and moves
 * the particles, and last either marks the node dirty or calls finish(). These steps share the
 * particle list, the emission counter and the elapsed time; draw only reads the list.
 */
#include "engine/assets/particle_system.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/assets/texture_cache.h"
#include "engine/assets/tmx_decode.h"
#include "engine/core/clip_node.h"
#include "engine/core/director.h"
#include "engine/platform/file_read.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Embedded pictures are small sprites; anything bigger is a damaged or hostile file.
constexpr std::size_t kMaxEmbeddedBytes = std::size_t(16) << 20;
constexpr std::size_t kMaxPlistBytes = std::size_t(32) << 20;

float radians(float degrees) { return degrees * kPi / 180.f; }
// A NaN comes out as 0, because std::max returns its first argument when the comparison is false.
float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }
bool isNegativeZero(float v) { return v == 0.f && std::signbit(v); }

// Keeps the slash so that a file name can be appended directly: "effects/fire.plist" gives
// "effects/", and a bare "fire.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Inflates gzip or zlib data (told apart by its header), refusing more than the cap.
bool inflateAny(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, std::string& error) {
    z_stream s{};
    // 15 is zlib's largest window, and the added 32 turns on detection of the gzip or zlib header.
    if (inflateInit2(&s, 15 + 32) != Z_OK) {
        error = "cannot start decompression";
        return false;
    }
    // The first guess is four times the input, held between 4096 bytes and the cap: 1000 bytes in
    // give 4096, 10000 give 40000. The loop doubles it when it fills up.
    out.assign(std::min<std::size_t>(kMaxEmbeddedBytes, std::max<std::size_t>(in.size() * 4, 4096)),
               0);
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = static_cast<uInt>(in.size());
    int rc = Z_OK;
    // inflate returns Z_OK while it makes progress. Input that stops short ends in Z_BUF_ERROR and
    // is reported as corrupt; only the break at the cap leaves rc at Z_OK.
    while (rc == Z_OK) {
        if (s.total_out == out.size()) {
            if (out.size() >= kMaxEmbeddedBytes) break;
            out.resize(std::min(kMaxEmbeddedBytes, out.size() * 2));
        }
        // Worked out again each round, because resize may have moved the buffer.
        s.next_out = out.data() + s.total_out;
        s.avail_out = static_cast<uInt>(out.size() - s.total_out);
        rc = inflate(&s, Z_NO_FLUSH);
    }
    out.resize(s.total_out);
    inflateEnd(&s);
    if (rc == Z_STREAM_END) return true;
    error = rc == Z_OK ? "embedded image is too large" : "embedded image data is corrupt";
    return false;
}

Texture* decodeEmbedded(const std::string& base64, const std::string& name, std::string& error) {
    std::vector<uint8_t> packed, png;
    if (!tmx::decodeBase64(base64, packed, error)) return nullptr;
    if (!inflateAny(packed, png, error)) return nullptr;
    // The stream reads from png without copying it, so png must outlive the load. The 1 passed to
    // IMG_Load_RW closes the stream whether or not decoding succeeds.
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        error = std::string("embedded image cannot be decoded: ") + IMG_GetError();
        return nullptr;
    }
    Texture* texture = Texture::createWithSurface(surface, name);
    if (!texture) error = "embedded image cannot be converted";
    return texture;
}

// The picture: the named file next to the plist if it exists, else the embedded image.
Texture* loadTexture(const ParticleConfig& c, const std::string& plist, std::string& error) {
    std::string file = c.textureFileName.empty()          ? std::string()
                       : c.textureFileName.front() == '/' ? c.textureFileName
                                                          : folderOf(plist) + c.textureFileName;
    if (!file.empty() && fileExists(file)) {
        // A file that exists but cannot be loaded is an error; the embedded image is not tried in
        // its place.
        Texture* texture = Director::getInstance()->textureCache().addImage(file);
        if (!texture) error = "texture '" + c.textureFileName + "' cannot be read";
        return texture;
    }
    if (!c.textureImageData.empty()) return decodeEmbedded(c.textureImageData, plist, error);
    error =
        c.textureFileName.empty() ? "no texture" : "texture '" + c.textureFileName + "' not found";
    return nullptr;
}

// Gives the same seed for the same path on each run. The unsigned loop variable keeps bytes above
// 127 from being sign-extended where char is signed.
uint64_t hashOf(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistPath) {
    return createObject<ParticleSystem>(plistPath);
}

// Reads no file, so source_ stays empty, the generator keeps its default seed and the node is not
// moved to the config's source position.
ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
    return createObject<ParticleSystem>(&ParticleSystem::initWithConfig, config, texture);
}

bool ParticleSystem::init(const std::string& plistPath) {
    std::string full = Director::getInstance()->fullPath(plistPath);
    TextureCache& cache = Director::getInstance()->textureCache();
    const TextureCache::ParticleAsset* kept = cache.particleAsset(full);
    if (!kept) {
        std::string xml, error;
        ParticleConfig config;
        Texture* texture = nullptr;
        // The order matters: each step needs the result of the one before, and the first to fail
        // leaves its reason in error. Nothing is kept after a failure, so a later attempt reads
        // the file again.
        if (!readWholeFile(full, kMaxPlistBytes, xml, error) ||
            !ParticleConfig::parse(xml, config, error) ||
            !(texture = loadTexture(config, full, error))) {
            logAt(LogLevel::Error, "ParticleSystem: cannot load %s: %s", plistPath.c_str(),
                  error.c_str());
            return false;
        }
        cache.keepParticleAsset(full, config, texture);
        kept = cache.particleAsset(full);
    }
    const ParticleConfig& config = kept->config;
    if (!initWithConfig(config, kept->texture.get())) return false;
    source_ = plistPath;
    // Seeding by path makes two systems from the same plist draw the same numbers. resetSystem
    // leaves the generator alone, so a restarted effect continues the sequence instead of
    // repeating it.
    setRandomSeed(hashOf(plistPath));
    setPosition(config.sourceX, config.sourceY);
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture* texture) {
    if (!Node::init()) return false;
    config_ = config;
    // With no radial or tangential push on any particle the pull is the gravity alone: the
    // zero terms it would add are +0 or -0, and either added to a gravity that is not -0
    // gives that gravity exactly.
    const ParticleConfig& c = config_;
    // Worked out once, so code that changes the accelerations or the gravity in config_ later must
    // work it out again.
    plainGravity_ = c.radialAcceleration == 0.f && c.radialAccelerationVariance == 0.f &&
                    c.tangentialAcceleration == 0.f && c.tangentialAccelerationVariance == 0.f &&
                    !isNegativeZero(c.gravityX) && !isNegativeZero(c.gravityY);
    texture_ = RefPtr<Texture>(texture);
    // A negative count would turn into a huge size_t, hence the max. With the room reserved here,
    // births up to the limit never reallocate the list.
    particles_.reserve(static_cast<std::size_t>(std::max(0, config_.maxParticles)));
    resetSystem();
    scheduleUpdate();
    return true;
}

void ParticleSystem::setRandomSeed(uint64_t seed) {
    // xorshift must not start from zero.
    randomState_ = seed ? seed : 0x9E3779B97F4A7C15ull;
}

// The state is scrambled by shifts and then multiplied. The top 24 bits of the product, as many as
// a float holds exactly, are divided by 2^24, so the result lies in [0, 1) and never reaches 1.
float ParticleSystem::random01() {
    randomState_ ^= randomState_ >> 12;
    randomState_ ^= randomState_ << 25;
    randomState_ ^= randomState_ >> 27;
    uint64_t v = randomState_ * 2685821657736338717ull;
    return static_cast<float>(v >> 40) * (1.f / 16777216.f);
}

// Only resetSystem turns emission on again. Living particles stay in the list, and update keeps
// moving them until they die.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0.f;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

// Draws a particle's start and end values and stores the difference per second, so advance needs
// only additions. The number of draws depends on the settings; adding or removing one shifts the
// values of all later particles for a given seed.
void ParticleSystem::addParticle() {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.f, c.lifespan + c.lifespanVariance * randomMinus1To1());
    // Only a divisor for the slopes below. A particle with no lifetime would divide by zero; it is
    // dropped by the loop in the same update.
    float life = p.timeToLive > 0.f ? p.timeToLive : 1.f;
    p.pos = Vec2(c.sourceVarianceX * randomMinus1To1(), c.sourceVarianceY * randomMinus1To1());

    auto pick = [this](const ParticleColor& base, const ParticleColor& var) {
        // Braces evaluate from left to right, so the four draws go to r, g, b and a in that order.
        return ParticleColor{clamp01(base.r + var.r * randomMinus1To1()),
                             clamp01(base.g + var.g * randomMinus1To1()),
                             clamp01(base.b + var.b * randomMinus1To1()),
                             clamp01(base.a + var.a * randomMinus1To1())};
    };
    p.color = pick(c.startColor, c.startColorVariance);
    ParticleColor end = pick(c.finishColor, c.finishColorVariance);
    // Change per second: alpha going from 1 to 0 over a life of 2 seconds gives -0.5.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                    (end.b - p.color.b) / life, (end.a - p.color.a) / life};

    p.size = std::max(0.f, c.startSize + c.startSizeVariance * randomMinus1To1());
    // With -1 no number is drawn and deltaSize stays 0, which holds the start size.
    if (c.finishSize != -1.f) {
        float endSize = std::max(0.f, c.finishSize + c.finishSizeVariance * randomMinus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = c.rotationStart + c.rotationStartVariance * randomMinus1To1();
    float endRotation = c.rotationEnd + c.rotationEndVariance * randomMinus1To1();
    p.deltaRotation = (endRotation - p.rotation) / life;

    float a = radians(c.angle + c.angleVariance * randomMinus1To1());
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float speed = c.speed + c.speedVariance * randomMinus1To1();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = c.radialAcceleration + c.radialAccelerationVariance * randomMinus1To1();
        p.tangentialAccel =
            c.tangentialAcceleration + c.tangentialAccelerationVariance * randomMinus1To1();
    } else {
        float startRadius = c.maxRadius + c.maxRadiusVariance * randomMinus1To1();
        float endRadius = c.minRadius + c.minRadiusVariance * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = a;
        // Held in radians per second, despite the field's name, because advance adds it directly
        // to the angle in radians.
        p.degreesPerSecond =
            radians(c.rotatePerSecond + c.rotatePerSecondVariance * randomMinus1To1());
        // Replaces the spread position set above: in this mode only angle and radius place a
        // particle. The minus signs put it opposite its angle, so angle 0 with radius 100 gives
        // (-100, 0).
        p.pos = Vec2(-std::cos(a) * p.radius, -std::sin(a) * p.radius);
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (config_.mode == ParticleConfig::Mode::Gravity) {
        Vec2 accel(config_.gravityX, config_.gravityY);
        if (!plainGravity_) {
            Vec2 radial;
            float length = p.pos.length();
            // A particle exactly on the emitter has no outward direction, and the test avoids
            // dividing by zero.
            if (length > 0.f) radial = p.pos * (1.f / length);
            // The outward direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            accel = radial * p.radialAccel + tangential * p.tangentialAccel + accel;
        }
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest, gravity -100 and dt 0.1 give a speed of -10 and a move of -1. Swapping the lines
        // would change every path.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    // Size is held at zero here, while colours may drift out of range and are clamped in draw.
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (dt < 0.f) return;
    std::size_t limit = static_cast<std::size_t>(config_.maxParticles);
    float rate = config_.emissionRate();
    if (active_) {
        if (rate > 0.f) {
            float interval = 1.f / rate;
            // The counter stands still while the list is full; otherwise the saved time would
            // release a burst as soon as places came free.
            if (particles_.size() < limit) emitCounter_ += dt;
            // With 100 particles and a lifespan of 2 the interval is 0.02. A dt of 0.05 gives two
            // births and leaves 0.01 for the next update.
            while (particles_.size() < limit && emitCounter_ > interval) {
                addParticle();
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // Tested after emission, so even a duration of 0 emits during the first update that has
        // time to spend.
        if (config_.duration != -1.f && config_.duration < elapsed_) stopSystem();
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.f) {
            advance(p, dt);
            ++i;
        } else {
            // The last particle fills the gap, which avoids shifting the rest but changes the
            // drawing order. The index stays put because the moved particle has not been aged yet
            // in this update.
            p = particles_.back();
            particles_.pop_back();
        }
    }
    if (active_ || !particles_.empty()) {
        markDirty();
    } else {
        // Reached on each update after the effect has ended, so finish() must cope with repeated
        // calls.
        finish();
    }
}

void ParticleSystem::finish() {
    if (!autoRemove_ || !getParent()) return;
    // Keeps this node alive to the end of the frame: the scheduler is still inside our update.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
    markDirty();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, float opacity) {
    if (particles_.empty()) return;
    Quad quad;
    quad.texture = texture_.get();
    if (texture_) quad.source = Rect(0.f, 0.f, texture_->size().width, texture_->size().height);
    // Only the destination factor counts here: 1 adds light, and any other value blends by alpha.
    quad.blend = config_.isAdditive() ? BlendMode::Additive : BlendMode::Alpha;
    // The node's own tint multiplies the particles' colours, as it does a sprite's.
    const Color3B node = getColor();
    const struct { float r, g, b; } tint = {float(node.r), float(node.g), float(node.b)};
    for (const Particle& p : particles_) {
        float half = p.size * 0.5f;
        // Clockwise rotation in a y-up space. Unturned particles (most effects) skip the
        // sine and cosine: cos(0) is 1 and sin(±0) is the same zero, so the corners match.
        float cs = 1.f, sn = p.rotation;
        if (p.rotation != 0.f) {
            cs = std::cos(radians(p.rotation));
            sn = std::sin(radians(p.rotation));
        }
        const Vec2 local[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        for (int k = 0; k < 4; ++k) {
            // At 90 degrees cs is 0 and sn is 1, so the corner offset (1, 0) goes to (0, -1), a
            // clockwise turn.
            Vec2 r(local[k].x * cs + local[k].y * sn, -local[k].x * sn + local[k].y * cs);
            quad.corners[k] = world.apply(p.pos + r);
        }
        // The tint is already on the 0..255 scale, and 0.5 rounds to nearest: a red of 0.25 under
        // a node red of 200 gives 50.
        quad.color = Color4B{static_cast<uint8_t>(clamp01(p.color.r) * tint.r + 0.5f),
                             static_cast<uint8_t>(clamp01(p.color.g) * tint.g + 0.5f),
                             static_cast<uint8_t>(clamp01(p.color.b) * tint.b + 0.5f),
                             static_cast<uint8_t>(clamp01(p.color.a) * opacity * 255.f + 0.5f)};
        // Each particle starts unclipped: the previous one may have come back with a clip.
        quad.clipped = false;
        quad.clip = Rect();
        drawQuadInPlace(renderer, quad);
    }
}

}  // namespace engine
