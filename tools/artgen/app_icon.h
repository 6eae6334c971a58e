// The application icon: the game's red candy on a rounded sweet-pink tile.
#pragma once

#include <string>
#include <vector>

namespace artgen {

// The sizes a desktop looks for, in pixels (square).
const std::vector<int>& appIconSizes();

// Writes <dir>/<N>x<N>/apps/<id>.png for every size; false with `error` set.
bool writeAppIcons(const std::string& id, const std::string& dir, std::string& error);

}  // namespace artgen
