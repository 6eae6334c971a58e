// The audio engine: short effects played by handle and one background music track.
// Paths are content paths ("sounds/bg.mp3"), resolved through Director::fullPath.
//
// Backends: `SdlAudioEngine` (SDL_mixer, opened at run time) and `SilentAudioEngine`,
// which plays nothing and records every call for tests and for muted or device-less runs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct MixerApi;

// The sound library `SdlAudioEngine` opens unless told another.
inline constexpr const char kMixerLibrary[] = "libSDL2_mixer-2.0.so.0";

class AudioEngine {
  public:
    virtual ~AudioEngine() = default;
    // Loads an effect so its first play does not stall.
    virtual void preloadEffect(const std::string& path) = 0;
    // Plays an effect (forever when `loop`); returns a handle > 0, or 0 when nothing plays.
    virtual int playEffect(const std::string& path, bool loop = false) = 0;
    // Stops the effect of a handle; unknown or finished handles are ignored.
    virtual void stopEffect(int handle) = 0;
    // Starts the music track from its beginning, replacing any playing track.
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // Stops the music; `release` also frees the loaded track.
    virtual void stopBackgroundMusic(bool release = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // True while a track plays and is not paused.
    virtual bool isBackgroundMusicPlaying() const = 0;
};

// One recorded call of the silent backend.
struct AudioCall {
    std::string op;     // "preloadEffect", "playEffect", "stopEffect", "playBackgroundMusic",
                        // "stopBackgroundMusic", "pauseBackgroundMusic", "resumeBackgroundMusic"
    std::string path;   // the content path, when the call has one
    int handle = 0;     // handle returned (playEffect) or given (stopEffect)
    bool flag = false;  // loop (play calls) or release (stopBackgroundMusic)
    bool operator==(const AudioCall&) const = default;
};

class SilentAudioEngine : public AudioEngine {
  public:
    SilentAudioEngine() = default;
    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(int handle) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool release = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicLoaded_ && !musicPaused_; }

    // Every call so far, oldest first.
    const std::vector<AudioCall>& calls() const { return calls_; }
    // The calls as lines, e.g. "playEffect sounds/normal.mp3 loop=0 -> 3".
    std::vector<std::string> callLines() const;
    void clearCalls() { calls_.clear(); }
    // The track currently loaded (empty when stopped).
    const std::string& musicPath() const { return musicPath_; }

  private:
    std::vector<AudioCall> calls_;
    int nextHandle_ = 1;
    std::string musicPath_;
    bool musicLoaded_ = false;
    bool musicPaused_ = false;
};

// SDL_mixer playback. Effects are decoded once and kept; each play takes a free
// mixing channel, and a handle stops only the play it was returned for.
class SdlAudioEngine : public AudioEngine {
  public:
    // Opens the sound library `mixerLibrary` and the default audio device; null (after
    // one warning naming what is missing) when the library, one of its functions or a
    // device is not there.
    static std::unique_ptr<SdlAudioEngine> create(const char* mixerLibrary = kMixerLibrary);
    ~SdlAudioEngine() override;

    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(int handle) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool release = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

  private:
    explicit SdlAudioEngine(std::unique_ptr<MixerApi> mix);
    void* loadChunk(const std::string& path);
    // The channel playing the effect of `handle`, or -1.
    int channelOf(int handle) const;

    std::unique_ptr<MixerApi> mix_;

    std::map<std::string, void*> chunks_;  // Mix_Chunk* by content path
    std::vector<int> channelHandles_;      // handle of the play on each channel
    int nextHandle_ = 1;
    // The last one-shot play of each chunk: the director's frame it began in, and its handle.
    struct Started {
        unsigned long frame = 0;
        int handle = 0;
    };
    std::map<void*, Started> lastOneShot_;
    void* music_ = nullptr;  // Mix_Music*
    std::string musicPath_;
};

}  // namespace engine
