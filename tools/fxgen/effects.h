// The board's particle looks: one emitter description per effect file.
#pragma once

#include <string>
#include <vector>

namespace fxgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// One emitter in the property-list particle format. Units: points, seconds, degrees,
// points per second (speeds) and per second squared (accelerations); colours 0..1.
struct Emitter {
    int maxParticles = 50;
    double duration = 0.2;  // seconds of emission; -1 emits for ever
    int emitterType = 0;    // 0 gravity, 1 radial
    double angle = 90, angleVariance = 180;
    double speed = 100, speedVariance = 0;
    double gravityx = 0, gravityy = 0;
    double radialAcceleration = 0, radialAccelVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelVariance = 0;
    double sourcePositionVariancex = 0, sourcePositionVariancey = 0;
    double particleLifespan = 0.5, particleLifespanVariance = 0;
    double startParticleSize = 20, startParticleSizeVariance = 0;
    double finishParticleSize = 4, finishParticleSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0;
    double rotationEnd = 0, rotationEndVariance = 0;
    Rgba startColor{1, 1, 1, 1}, startColorVariance{};
    Rgba finishColor{1, 1, 1, 0}, finishColorVariance{};
    double maxRadius = 0, maxRadiusVariance = 0;
    double minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    int blendFuncSource = 770;     // source alpha
    int blendFuncDestination = 1;  // 1 additive glow, 771 ordinary see-through
    std::string texture;           // picture file name, relative to the effect file
};

// An effect file to write: its path under the resources folder and its emitter.
struct Effect {
    std::string path;
    Emitter emitter;
};

// Names of the particle pictures the effects refer to (drawn by the art generator).
inline const char* kDotTexture = "ext_particle_dot.png";
inline const char* kSparkTexture = "ext_particle_star.png";

// Every particle file of the game, colour families expanded (index 0..5).
std::vector<Effect> allEffects();

// Candy colour c (0 red, 1 orange, 2 yellow, 3 green, 4 blue, 5 purple), as drawn on the sheet.
Rgba candyColour(int c, double alpha = 1);

// The emission rate the format implies: maxParticles spread over one lifespan.
double emissionRate(const Emitter& e);

}  // namespace fxgen
