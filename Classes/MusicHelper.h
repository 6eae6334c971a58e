// The one place that plays sound. Screens ask for an effect by its id (1-13);
// the side menu switches music and effects on and off here. The switches live in
// the settings store ("isplaymusic", "isplayeffect", both on when absent) and the
// sound goes through the director's audio engine, so nothing is kept here.
#pragma once

#include "Singleton.h"

namespace temko {

// The effect ids, by what they sound for.
enum Effect : int {
    kEffectClick = 1,     // "sounds/normal.mp3": buttons, panels opening and closing
    kEffectSwapOk = 2,    // a swap that makes a line
    kEffectSwapFail = 3,  // a swap that slides back
    kEffectLevelPassed = 4,
    kEffectLevelFailed = 5,
    kEffectStartGame = 6,
    kEffectBuy = 7,
    kEffectClearTile = 8,
    kEffectClearBomb = 9,
    kEffectLevelStart = 10,
    kEffectAutoTip = 11,      // the board's own hint and notices
    kEffectLastSeconds = 12,  // a timed level running out
    kEffectStarEarned = 13,
};

class MusicHelper : public Singleton<MusicHelper> {
  public:
    // What playEffect returns when nothing was played; stopEffect ignores it.
    static constexpr int kNoEffect = -999;
    static constexpr int kFirstEffect = 1;
    static constexpr int kLastEffect = 13;

    // The sound file of an effect id, or null for an id outside 1-13.
    static const char* effectFile(int id);

    // Preloads the thirteen effect files, in id order.
    void init();
    // Plays an effect once; kNoEffect when effects are off or the id is unknown.
    int playEffect(int id);
    void stopEffect(int handle);
    // Plays "sounds/bg.mp3" in a loop when music is on; `n` (1 title, 2 map, 3 board) picks
    // nothing.
    void playBackgroundMusic(int n);
    void stopBackgroundMusic(bool release);
    // Used when the game goes to the background and comes back.
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    // Stores the music switch; switching off stops the music at once.
    void updateIsPlayMusic(bool on);
    void updateIsPlayEffect(bool on);
    bool getIsPlayMusic() const;
    bool getIsPlayEffect() const;

  private:
    friend class Singleton<MusicHelper>;
    MusicHelper() = default;
};

}  // namespace temko
