// The readable text source of scene files (see docs/scene-format.md), which
// tools/scenec compiles, and the way back from a file to its source.
#pragma once

#include <string>

#include "engine/assets/scene_format.h"

namespace engine {

// Parses a source text; false with "line N: reason" on a mistake.
bool parseSceneSource(const std::string& text, SceneNodeDesc& root, std::string& error);

// The source text of a tree (parsing it gives the same tree).
std::string sceneToSource(const SceneNodeDesc& root);

}  // namespace engine
