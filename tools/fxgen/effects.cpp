#include "effects.h"

#include <cmath>

namespace fxgen {

Rgba candyColour(int c, double alpha) {
    // Same hues as the candy sheet, so a burst reads as the candy that broke.
    static const unsigned hex[6] = {0xff3347, 0xff8a1c, 0xffd21f, 0x3fcf3a, 0x2b8cff, 0xa94df0};
    unsigned v = hex[((c % 6) + 6) % 6];
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, alpha};
}

double emissionRate(const Emitter& e) { return e.maxParticles / e.particleLifespan; }

namespace {

Rgba mixed(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// maxParticles for a wanted number of particles emitted within `seconds`.
int capacityFor(double wanted, double seconds, double lifespan) {
    return static_cast<int>(std::ceil(wanted * lifespan / seconds));
}

const Rgba kWhite{1, 1, 1, 1};
const Rgba kFireOrange{1, 0.55, 0.1, 1};

// Every cleared candy (0.1 s at half size) and every star reached on the bar (0.2 s):
// gold and white glitter about 60 points across.
Emitter starSparkles() {
    Emitter e{.duration = 0.2,
              .speed = 70,
              .speedVariance = 25,
              .particleLifespan = 0.45,
              .particleLifespanVariance = 0.15,
              .startParticleSize = 22,
              .startParticleSizeVariance = 6,
              .finishParticleSize = 2,
              .rotationStartVariance = 45,
              .rotationEnd = 180,
              .rotationEndVariance = 90,
              .startColor = {1, 0.86, 0.3, 1},
              .startColorVariance = {0, 0.14, 0.5, 0},
              .finishColor = {1, 1, 0.8, 0},
              .texture = kSparkTexture};
    e.maxParticles = capacityFor(25, 0.2, e.particleLifespan);
    return e;
}

// A candy broken by a line: fragments of its colour thrown up and falling, about 60 points.
Emitter lineClear(int c) {
    Emitter e{.duration = 0.2,
              .speed = 110,
              .speedVariance = 40,
              .gravityy = -320,
              .sourcePositionVariancex = 8,
              .sourcePositionVariancey = 8,
              .particleLifespan = 0.45,
              .particleLifespanVariance = 0.12,
              .startParticleSize = 18,
              .startParticleSizeVariance = 5,
              .finishParticleSize = 6,
              .startColor = candyColour(c),
              .startColorVariance = {0.08, 0.08, 0.08, 0},
              .finishColor = candyColour(c, 0),
              .blendFuncDestination = 771,
              .texture = kDotTexture};
    e.maxParticles = capacityFor(30, 0.2, e.particleLifespan);
    return e;
}

// A candy caught in a bomb's blast: a 0.05 s flash, hot orange fading to the candy's colour.
Emitter blastFlash(int c) {
    Emitter e{.duration = 0.05,
              .speed = 190,
              .speedVariance = 60,
              .radialAcceleration = -120,
              .particleLifespan = 0.28,
              .particleLifespanVariance = 0.08,
              .startParticleSize = 30,
              .startParticleSizeVariance = 8,
              .finishParticleSize = 6,
              .startColor = mixed(candyColour(c), kFireOrange, 0.5),
              .startColorVariance = {0.1, 0.1, 0.05, 0},
              .finishColor = candyColour(c, 0),
              .texture = kDotTexture};
    e.maxParticles = capacityFor(36, 0.05, e.particleLifespan);  // 720 per second
    return e;
}

// A candy taken by a colour bomb: a larger spinning glitter burst with a rainbow tint.
Emitter colourBombBurst(int c) {
    Emitter e{.duration = 0.2,
              .speed = 150,
              .speedVariance = 50,
              .tangentialAcceleration = 60,
              .tangentialAccelVariance = 40,
              .particleLifespan = 0.5,
              .particleLifespanVariance = 0.15,
              .startParticleSize = 28,
              .startParticleSizeVariance = 8,
              .finishParticleSize = 4,
              .rotationStartVariance = 90,
              .rotationEnd = 360,
              .rotationEndVariance = 180,
              .startColor = mixed(candyColour(c), kWhite, 0.15),
              .startColorVariance = {0.35, 0.35, 0.35, 0},
              .finishColor = candyColour(c, 0),
              .finishColorVariance = {0.3, 0.3, 0.3, 0},
              .texture = kSparkTexture};
    e.maxParticles = capacityFor(55, 0.2, e.particleLifespan);
    return e;
}

// A row (or column) clearer: a beam of sparks spread ±450 points along its line, so it
// covers the whole line from any cell.
Emitter beam(int c, bool vertical) {
    Emitter e{.duration = 0.15,
              .angle = vertical ? 0.0 : 90.0,
              .angleVariance = 20,
              .speed = 40,
              .speedVariance = 20,
              .particleLifespan = 0.35,
              .particleLifespanVariance = 0.1,
              .startParticleSize = 26,
              .startParticleSizeVariance = 8,
              .finishParticleSize = 4,
              .startColor = mixed(candyColour(c), kWhite, 0.3),
              .startColorVariance = {0.05, 0.05, 0.05, 0},
              .finishColor = candyColour(c, 0),
              .texture = kDotTexture};
    (vertical ? e.sourcePositionVariancey : e.sourcePositionVariancex) = 450;
    (vertical ? e.sourcePositionVariancex : e.sourcePositionVariancey) = 5;
    e.maxParticles = capacityFor(110, 0.15, e.particleLifespan);
    return e;
}

// A refused swap: a small grey-red puff, about 50 points, for 0.5 s.
Emitter refusedPuff() {
    Emitter e{.duration = 0.5,
              .speed = 45,
              .speedVariance = 15,
              .particleLifespan = 0.4,
              .particleLifespanVariance = 0.1,
              .startParticleSize = 16,
              .startParticleSizeVariance = 4,
              .finishParticleSize = 30,
              .finishParticleSizeVariance = 6,
              .startColor = {0.85, 0.3, 0.3, 0.8},
              .startColorVariance = {0.08, 0.05, 0.05, 0.1},
              .finishColor = {0.5, 0.5, 0.5, 0},
              .blendFuncDestination = 771,
              .texture = kDotTexture};
    e.maxParticles = capacityFor(20, 0.5, e.particleLifespan);
    return e;
}

// Five moves or fewer left: an endless red-orange ring circling the moves number, ~80 points.
Emitter lowMovesRing() {
    Emitter e{.maxParticles = 45,
              .duration = -1,
              .emitterType = 1,
              .angle = 0,
              .angleVariance = 360,
              .particleLifespan = 0.8,
              .particleLifespanVariance = 0.2,
              .startParticleSize = 22,
              .startParticleSizeVariance = 6,
              .finishParticleSize = 6,
              .startColor = {1, 0.35, 0.1, 0.9},
              .startColorVariance = {0, 0.2, 0.1, 0.1},
              .finishColor = {1, 0.7, 0.2, 0},
              .maxRadius = 40,
              .maxRadiusVariance = 4,
              .minRadius = 30,
              .rotatePerSecond = 140,
              .rotatePerSecondVariance = 30,
              .texture = kDotTexture};
    return e;
}

}  // namespace

std::vector<Effect> allEffects() {
    std::vector<Effect> out = {
        {"huoquxingxing.plist", starSparkles()},
        {"jiaohuan.plist", refusedPuff()},
        {"lastCanMoveCount.plist", lowMovesRing()},
    };
    for (int c = 0; c < 6; ++c) {
        std::string n = std::to_string(c) + ".plist";
        out.push_back({"candy_clean_normal_" + n, lineClear(c)});
        out.push_back({"candy_clean_singlebomb_" + n, blastFlash(c)});
        out.push_back({"candy_clean_allbomb_" + n, colourBombBurst(c)});
        out.push_back({"candy_clean_xLine_" + n, beam(c, false)});
        out.push_back({"candy_clean_yLine_" + n, beam(c, true)});
    }
    return out;
}

}  // namespace fxgen
