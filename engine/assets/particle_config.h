// The settings of one particle emitter as the common property-list emitter
// format stores them (an XML plist dictionary). Angles are in degrees, times in
// seconds, distances in points, colours as 0..1 fractions.
#pragma once

#include <string>

namespace engine {

struct ParticleColor {
    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
};

struct ParticleConfig {
    enum class Mode { Gravity = 0, Radial = 1 };

    int maxParticles = 0;
    // Seconds of emission; -1 emits until stopped.
    float duration = -1.f;
    Mode mode = Mode::Gravity;
    float angle = 0.f, angleVariance = 0.f;
    float lifespan = 0.f, lifespanVariance = 0.f;
    float startSize = 0.f, startSizeVariance = 0.f;
    // -1 keeps each particle at its start size.
    float finishSize = 0.f, finishSizeVariance = 0.f;
    float rotationStart = 0.f, rotationStartVariance = 0.f;
    float rotationEnd = 0.f, rotationEndVariance = 0.f;
    ParticleColor startColor, startColorVariance;
    ParticleColor finishColor, finishColorVariance;
    // Where the editor placed the emitter, and the spread of birth positions around it.
    float sourceX = 0.f, sourceY = 0.f;
    float sourceVarianceX = 0.f, sourceVarianceY = 0.f;

    // Gravity mode.
    float gravityX = 0.f, gravityY = 0.f;
    float speed = 0.f, speedVariance = 0.f;
    float radialAcceleration = 0.f, radialAccelerationVariance = 0.f;
    float tangentialAcceleration = 0.f, tangentialAccelerationVariance = 0.f;

    // Radial mode: particles circle the emitter, from the max radius towards the min radius.
    float maxRadius = 0.f, maxRadiusVariance = 0.f;
    float minRadius = 0.f, minRadiusVariance = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVariance = 0.f;

    // Blend factors as GL enums (770 source alpha, 771 one minus source alpha, 1 one).
    int blendSource = 770, blendDestination = 771;

    // Picture file next to the plist, and/or the picture itself (base64 of gzip'd or zlib'd PNG).
    std::string textureFileName;
    std::string textureImageData;

    // Particles born per second: maxParticles / lifespan (0 when the lifespan is 0).
    float emissionRate() const { return lifespan > 0.f ? maxParticles / lifespan : 0.f; }
    // True for the blend pairs that add light (src alpha / one, one / one).
    bool isAdditive() const { return blendDestination == 1; }

    // Fills the config from plist text; false with a reason on a malformed file.
    static bool parse(const std::string& xml, ParticleConfig& out, std::string& error);
};

}  // namespace engine
