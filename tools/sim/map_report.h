// `candy-sim --inspect FILE.tmx`: shows a level designer exactly what the game
// reads from a map, as one JSON line. No picture is loaded, so a map whose tile
// pictures are absent still inspects.
#pragma once

#include <iosfwd>
#include <string>

namespace engine {
class TmxMap;
}

namespace sim {

// The map as one JSON object (no trailing newline): sizes, tilesets, and every
// tile layer's flip-masked gids, row 0 first, with its count of flipped tiles.
std::string mapToJson(const engine::TmxMap& map);

// Reads `path` and prints its JSON line on `out` (returns 0), or one line with the
// reason on `err` (returns 1).
int inspectMap(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace sim
