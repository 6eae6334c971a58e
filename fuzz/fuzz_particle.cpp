// The particle property-list reader with its picture (a file next to it or the embedded,
// compressed one): a file gives a running effect or a reason, and an effect that runs keeps
// no more particles than it may.
#include <cstdlib>

#include "engine/assets/particle_config.h"
#include "engine/assets/particle_system.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/director.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzing::quietLog();
    std::string xml(reinterpret_cast<const char*>(data), size);
    engine::ParticleConfig config;
    std::string error;
    if (!engine::ParticleConfig::parse(xml, config, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string path = fuzzing::scratchDir() + "/effect.plist";
    fuzzing::writeFile(path, data, size);
    engine::Director* director = engine::Director::getInstance();
    director->textureCache().removeAll();
    if (engine::ParticleSystem* effect = engine::ParticleSystem::create(path)) {
        for (int frame = 0; frame < 30; ++frame) effect->update(1.f / 30);
        if (effect->getParticleCount() > static_cast<std::size_t>(config.maxParticles))
            std::abort();
    }
    director->releasePool().drain();
    return 0;
}
