// Where the game's resources are when no --resources is given: next to an installed
// game, or in the build tree it was built in.
#pragma once

#include <string>

namespace desktop {

// The installed layout's resources folder for a program at `executable`
// (<prefix>/bin/candy -> <prefix>/share/temko-candy/resources), or "" when that folder
// does not exist.
std::string installedResources(const std::string& executable);

// The running program's installed resources when there are any, else `buildTree`.
std::string defaultResources(const std::string& buildTree);

}  // namespace desktop
