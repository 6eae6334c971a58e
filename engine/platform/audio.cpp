/*
 * Implements the backend that makes no sound: each engine call appends one entry to `calls_`, and
 * the music calls also update the loaded and paused flags that decide whether music counts as
 * playing. Effects leave no state behind except the handle counter, so a stop is recorded whatever
 * handle it is given. `callLines` turns the recording into text without changing it.
 */
#include "engine/platform/audio.h"

namespace engine {

void SilentAudioEngine::preloadEffect(const std::string& path) {
    calls_.push_back({"preloadEffect", path, 0, false});
}

int SilentAudioEngine::playEffect(const std::string& path, bool loop) {
    // Handles count up from 1 and `clearCalls` does not restart them, so the number in a recorded
    // line depends on every earlier play.
    int handle = nextHandle_++;
    calls_.push_back({"playEffect", path, handle, loop});
    return handle;
}

void SilentAudioEngine::stopEffect(int handle) {
    calls_.push_back({"stopEffect", {}, handle, false});
}

void SilentAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    calls_.push_back({"playBackgroundMusic", path, 0, loop});
    musicPath_ = path;
    musicLoaded_ = true;
    musicPaused_ = false;
}

void SilentAudioEngine::stopBackgroundMusic(bool release) {
    calls_.push_back({"stopBackgroundMusic", {}, 0, release});
    musicPath_.clear();
    musicLoaded_ = false;
    musicPaused_ = false;
}

void SilentAudioEngine::pauseBackgroundMusic() {
    calls_.push_back({"pauseBackgroundMusic", {}, 0, false});
    // With no track loaded, a pause is recorded but the flag stays as it was.
    if (musicLoaded_) musicPaused_ = true;
}

void SilentAudioEngine::resumeBackgroundMusic() {
    calls_.push_back({"resumeBackgroundMusic", {}, 0, false});
    musicPaused_ = false;
}

std::vector<std::string> SilentAudioEngine::callLines() const {
    std::vector<std::string> lines;
    lines.reserve(calls_.size());
    for (const AudioCall& c : calls_) {
        std::string line = c.op;
        if (!c.path.empty()) line += " " + c.path;
        if (c.op == "playEffect" || c.op == "playBackgroundMusic") {
            line += c.flag ? " loop=1" : " loop=0";
        }
        if (c.op == "stopBackgroundMusic") line += c.flag ? " release=1" : " release=0";
        if (c.op == "playEffect") line += " -> " + std::to_string(c.handle);
        if (c.op == "stopEffect") line += " " + std::to_string(c.handle);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace engine
