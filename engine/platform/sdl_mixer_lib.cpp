/*
 * Opens the sound library with dlopen and fills a MixerApi slot by slot from
 * ENGINE_MIXER_FUNCTIONS, handing the table out only when every lookup succeeds.
 */
#include "engine/platform/sdl_mixer_lib.h"

#include <dlfcn.h>

#include <type_traits>

namespace engine {

std::unique_ptr<MixerApi> openMixer(const char* library, std::string& reason) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        reason = why ? why : "it does not open";
        return nullptr;
    }
    auto api = std::make_unique<MixerApi>();
    // A library without the functions is not the one asked for, so it is closed again.
    auto lookUp = [&](auto& slot, const char* name) {
        // After the first missing function the remaining lookups do nothing, so `reason` names
        // that one.
        if (!reason.empty()) return;
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
        if (!slot) reason = std::string("it has no function ") + name;
    };
    // lookUp takes a non-empty `reason` as a failure, so old text from the caller must go first.
    reason.clear();
#define ENGINE_MIXER_LOOK_UP(name) lookUp(api->name, "Mix_" #name);
    ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_LOOK_UP)
#undef ENGINE_MIXER_LOOK_UP
    if (!reason.empty()) {
        dlclose(handle);
        return nullptr;
    }
    return api;
}

}  // namespace engine
