// The per-level tables: first candy gid, kind (moves or time), limit and the
// three star scores of levels 1-100. Every screen that needs them reads them here.
#pragma once

#include <array>

namespace temko {

constexpr int kLevelCount = 100;
constexpr int kLevelKindMoves = 1;
constexpr int kLevelKindTime = 2;

namespace level_tables {

// True for levels 1-100; the accessors below answer for those levels only.
bool isKnownLevel(int level);
// First candy gid of the level's candy tileset (29 for every level).
int firstGid(int level);
// kLevelKindMoves or kLevelKindTime.
int kind(int level);
// Moves (moves levels) or seconds (timed levels) the level starts with.
int limit(int level);
// One-, two- and three-star scores, ascending, as the game plays them.
std::array<int, 3> starScores(int level);
// The star scores as the level table first drew them up; they differ from starScores only on
// the levels whose scores were lowered because no play could reach them (docs/levels.md).
std::array<int, 3> originalStarScores(int level);

}  // namespace level_tables
}  // namespace temko
