// SDL_mixer opened at run time. The game does not link the sound library: it and the
// libraries only it needs (MIDI synthesis, tracker modules, JACK and what they bring:
// fourteen on Debian 12, some 3,800 relocations) would otherwise be mapped and bound before
// the first frame, muted and offscreen runs included. The audio engine opens it once sound
// is wanted and calls it through this table.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace engine {

// Every SDL_mixer function the engine calls, as Mix_<name>. Only functions every 2.x
// release has (Mix_LoadWAV_RW, not the newer Mix_LoadWAV).
// clang-format off
#define ENGINE_MIXER_FUNCTIONS(X) \
    X(Init)             \
    X(Quit)             \
    X(OpenAudio)        \
    X(CloseAudio)       \
    X(AllocateChannels) \
    X(LoadWAV_RW)       \
    X(FreeChunk)        \
    X(PlayChannelTimed) \
    X(HaltChannel)      \
    X(Playing)          \
    X(LoadMUS)          \
    X(FreeMusic)        \
    X(PlayMusic)        \
    X(HaltMusic)        \
    X(PauseMusic)       \
    X(ResumeMusic)      \
    X(PlayingMusic)     \
    X(PausedMusic)
// clang-format on

struct MixerApi {
#define ENGINE_MIXER_MEMBER(name) decltype(&Mix_##name) name = nullptr;
    ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_MEMBER)
#undef ENGINE_MIXER_MEMBER
};

// Opens `library` and looks up every function of the table; null with `reason` set when
// the library does not open or lacks one of them. An opened library stays loaded until
// the process ends: its decoders keep one-time allocations, which the leak check can
// then still name by library.
std::unique_ptr<MixerApi> openMixer(const char* library, std::string& reason);

}  // namespace engine
