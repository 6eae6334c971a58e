// The node tree as one line of JSON, for scripted runs and tests that check what
// a screen shows without looking at pixels.
//
// Every node becomes an object with its kind, tag, z-order, position (where its
// anchor point lands in world space), rect (its axis-aligned world-space bounds
// as [x, y, width, height]), visible flag, opacity (0-255), the picture file,
// label text or item state from Node::describe() as "info" when there is one,
// its name when it has one, and its children in drawing order. All lengths are
// design-frame points.
#pragma once

#include <string>

#include "engine/core/json.h"

namespace engine {

class Node;

// The subtree rooted at `root` as one JSON object with no line breaks.
std::string dumpNodeTree(const Node& root);

}  // namespace engine
