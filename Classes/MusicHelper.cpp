/*
 * Turns effect ids into sound files and hands playing, stopping and preloading to the director's
 * audio engine. Both init and playEffect go through effectFile, so one range check guards the
 * table. The play methods read their switch from the settings store on each call, so a changed
 * switch counts from the next play and no screen has to be told.
 */
#include "MusicHelper.h"

#include "engine/core/director.h"
#include "engine/platform/audio.h"
#include "engine/platform/settings_store.h"

namespace temko {
namespace {

constexpr const char* kMusicKey = "isplaymusic";
constexpr const char* kEffectKey = "isplayeffect";
constexpr const char* kBackgroundMusic = "sounds/bg.mp3";

constexpr const char* kEffectFiles[] = {
    "sounds/normal.mp3",                   // 1
    "sounds/change_chenggong.mp3",         // 2
    "sounds/change_shibai.mp3",            // 3
    "sounds/chuangguan_chenggong.mp3",     // 4
    "sounds/chuangguan_shibai.mp3",        // 5
    "sounds/start_game.mp3",               // 6
    "sounds/buy_something.mp3",            // 7
    "sounds/cleantile_ye.mp3",             // 8
    "sounds/cleantile_bomb.mp3",           // 9
    "sounds/level_start.mp3",              // 10
    "sounds/game_time_tip_auto.mp3",       // 11
    "sounds/game_time_tip_last10min.mp3",  // 12
    "sounds/huoquxingxing.mp3",            // 13
};
// Ties the table to the id range: 13 - 1 + 1 = 13 entries. An id added without its file, or the
// reverse, stops the build.
static_assert(sizeof(kEffectFiles) / sizeof(kEffectFiles[0]) ==
              MusicHelper::kLastEffect - MusicHelper::kFirstEffect + 1);

engine::AudioEngine& audio() { return engine::Director::getInstance()->audio(); }
engine::SettingsStore& settings() { return engine::Director::getInstance()->settings(); }

}  // namespace

const char* MusicHelper::effectFile(int id) {
    if (id < kFirstEffect || id > kLastEffect) return nullptr;
    // Ids start at 1 and the table at 0, so id 1 reads entry 0 and id 13 entry 12.
    return kEffectFiles[id - kFirstEffect];
}

void MusicHelper::init() {
    for (int id = kFirstEffect; id <= kLastEffect; ++id) audio().preloadEffect(effectFile(id));
}

int MusicHelper::playEffect(int id) {
    const char* file = effectFile(id);
    if (!file || !getIsPlayEffect()) return kNoEffect;
    return audio().playEffect(file, false);
}

void MusicHelper::stopEffect(int handle) {
    if (handle == kNoEffect) return;
    audio().stopEffect(handle);
}

void MusicHelper::playBackgroundMusic(int) {
    if (getIsPlayMusic()) audio().playBackgroundMusic(kBackgroundMusic, true);
}

void MusicHelper::stopBackgroundMusic(bool release) { audio().stopBackgroundMusic(release); }

void MusicHelper::pauseBackgroundMusic() { audio().pauseBackgroundMusic(); }

void MusicHelper::resumeBackgroundMusic() { audio().resumeBackgroundMusic(); }

// Switching on starts nothing here; a later playBackgroundMusic finds the switch on.
void MusicHelper::updateIsPlayMusic(bool on) {
    settings().setBoolForKey(kMusicKey, on);
    if (!on) audio().stopBackgroundMusic(false);
}

// An effect that is already sounding is not stopped; only later playEffect calls see the change.
void MusicHelper::updateIsPlayEffect(bool on) { settings().setBoolForKey(kEffectKey, on); }

bool MusicHelper::getIsPlayMusic() const { return settings().getBoolForKey(kMusicKey, true); }

bool MusicHelper::getIsPlayEffect() const { return settings().getBoolForKey(kEffectKey, true); }

}  // namespace temko
