// SDL_mixer playback of effects and music, through the table of the library opened at run time.
#include <SDL.h>

#include "engine/core/director.h"
#include "engine/platform/audio.h"
#include "engine/platform/file_read.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_mixer_lib.h"

namespace engine {
namespace {
// The number create asks the mixer for; channelHandles_ is sized by what it grants instead.
constexpr int kChannels = 16;
}  // namespace

// Works from the function table up to the open device; null means the game runs without sound.
// Failing to get an MP3 decoder is the one setback that does not end the attempt.
std::unique_ptr<SdlAudioEngine> SdlAudioEngine::create(const char* mixerLibrary) {
    std::string reason;
    std::unique_ptr<MixerApi> mix = openMixer(mixerLibrary, reason);
    if (!mix) {
        logAt(LogLevel::Warning, "audio: cannot use the sound library %s (%s); sound is off",
              mixerLibrary, reason.c_str());
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logAt(LogLevel::Warning, "audio: no audio subsystem (%s); sound is off", SDL_GetError());
        return nullptr;
    }
    // Init returns the decoders that are ready, so the MP3 bit is tested alone. Mix_GetError is a
    // macro for SDL_GetError and needs no slot in the table.
    if ((mix->Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        logAt(LogLevel::Warning, "audio: no MP3 decoder (%s)", Mix_GetError());
    }
    // 1024 sample frames at 44100 Hz are about 23 ms of sound per buffer, which adds to the delay
    // before an effect is heard.
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logAt(LogLevel::Warning, "audio: no audio device opens (%s); sound is off", Mix_GetError());
        // There is no engine yet whose destructor would do this, so the earlier steps are undone
        // here.
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioEngine> engine(new SdlAudioEngine(std::move(mix)));
    int channels = engine->mix_->AllocateChannels(kChannels);
    // Slot i holds the handle last started on channel i; 0 marks a channel without one.
    engine->channelHandles_.assign(static_cast<std::size_t>(channels), 0);
    return engine;
}

SdlAudioEngine::SdlAudioEngine(std::unique_ptr<MixerApi> mix) : mix_(std::move(mix)) {}

// Playback stops first, then the sounds are freed while the device is still open, and the layers
// close in the reverse order of create. Null entries in chunks_ are files that failed to load.
SdlAudioEngine::~SdlAudioEngine() {
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    if (music_) mix_->FreeMusic(static_cast<Mix_Music*>(music_));
    for (auto& [path, chunk] : chunks_) {
        if (chunk) mix_->FreeChunk(static_cast<Mix_Chunk*>(chunk));
    }
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached chunk, or null for a file that failed before. Chunks stay in the cache until
// the destructor, so their pointers can serve as keys in lastOneShot_.
void* SdlAudioEngine::loadChunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    std::string full = Director::getInstance()->fullPath(path);
    // The sound library opens the file itself and would wait forever on a named pipe.
    std::string reason;
    Mix_Chunk* chunk = isRegularFile(full, reason)
                           ? mix_->LoadWAV_RW(SDL_RWFromFile(full.c_str(), "rb"), 1)
                           : nullptr;
    // A missing file is remembered as null so it is reported once, not on every play.
    if (!chunk)
        logAt(LogLevel::Warning, "audio: cannot load %s: %s", full.c_str(),
              reason.empty() ? Mix_GetError() : reason.c_str());
    chunks_[path] = chunk;
    return chunk;
}

// Fills the cache ahead of time, so the first playEffect does not wait for the file.
void SdlAudioEngine::preloadEffect(const std::string& path) { loadChunk(path); }

int SdlAudioEngine::playEffect(const std::string& path, bool loop) {
    auto* chunk = static_cast<Mix_Chunk*>(loadChunk(path));
    if (!chunk) return 0;
    // The same effect asked for twice in one frame (two beams set off together) would start
    // in step and double its loudness, clipping over the music: the first play stands for both.
    const unsigned long frame = Director::getInstance()->frameCount();
    auto last = lastOneShot_.find(chunk);
    if (!loop && last != lastOneShot_.end() && last->second.frame == frame) {
        const int playing = channelOf(last->second.handle);
        if (playing >= 0 && mix_->Playing(playing)) return last->second.handle;
    }
    // Channel -1 takes the first free one, and the last -1 sets no time limit. With every channel
    // busy the result is -1, and the caller gets 0.
    int channel = mix_->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 || channel >= static_cast<int>(channelHandles_.size())) return 0;
    int handle = nextHandle_++;
    // Overwriting the slot retires the older handle: if 5 ended on channel 2 and 9 starts there,
    // stopEffect(5) finds nothing and 9 plays on.
    channelHandles_[static_cast<std::size_t>(channel)] = handle;
    if (!loop) lastOneShot_[chunk] = {frame, handle};
    return handle;
}

// Finds the channel that last carried the handle, which may have fallen silent since; playEffect
// therefore also asks Playing.
int SdlAudioEngine::channelOf(int handle) const {
    for (std::size_t ch = 0; ch < channelHandles_.size(); ++ch) {
        if (channelHandles_[ch] == handle) return static_cast<int>(ch);
    }
    return -1;
}

void SdlAudioEngine::stopEffect(int handle) {
    // 0 is playEffect's failure result and also the mark of an empty slot, so it must not reach
    // the search.
    if (handle <= 0) return;
    for (std::size_t ch = 0; ch < channelHandles_.size(); ++ch) {
        if (channelHandles_[ch] != handle) continue;
        // The channel may since be playing a later effect; it then carries that handle.
        if (mix_->Playing(static_cast<int>(ch))) mix_->HaltChannel(static_cast<int>(ch));
        channelHandles_[ch] = 0;
    }
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // Asking for the loaded path again skips the loading and just starts it over.
    if (!music_ || path != musicPath_) {
        mix_->HaltMusic();
        if (music_) mix_->FreeMusic(static_cast<Mix_Music*>(music_));
        musicPath_ = path;
        std::string full = Director::getInstance()->fullPath(path);
        std::string reason;
        music_ = isRegularFile(full, reason) ? mix_->LoadMUS(full.c_str()) : nullptr;
        if (!music_) {
            logAt(LogLevel::Warning, "audio: cannot load %s: %s", full.c_str(),
                  reason.empty() ? Mix_GetError() : reason.c_str());
            // Unlike a failed effect, failed music is not remembered, so the next call tries the
            // file again.
            musicPath_.clear();
            return;
        }
    }
    // PlayMusic counts plays, so 1 is once through; PlayChannelTimed counts extra repeats, where
    // once is 0.
    if (mix_->PlayMusic(static_cast<Mix_Music*>(music_), loop ? -1 : 1) != 0) {
        logAt(LogLevel::Warning, "audio: cannot play %s: %s", path.c_str(), Mix_GetError());
    }
}

// Without `release` the music stays loaded, and playing the same path again needs no file access.
void SdlAudioEngine::stopBackgroundMusic(bool release) {
    mix_->HaltMusic();
    if (release && music_) {
        mix_->FreeMusic(static_cast<Mix_Music*>(music_));
        music_ = nullptr;
        musicPath_.clear();
    }
}

void SdlAudioEngine::pauseBackgroundMusic() { mix_->PauseMusic(); }

void SdlAudioEngine::resumeBackgroundMusic() { mix_->ResumeMusic(); }

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    // PlayingMusic stays nonzero while music is paused, so the pause is checked separately.
    return mix_->PlayingMusic() != 0 && mix_->PausedMusic() == 0;
}

}  // namespace engine
