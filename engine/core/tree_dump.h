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

namespace engine {

class Node;

// The subtree rooted at `root` as one JSON object with no line breaks.
std::string dumpNodeTree(const Node& root);

// Appends `text` to `out` as a JSON string literal (quotes included).
void appendJsonString(std::string& out, const std::string& text);

// Appends a number the way the tree dump writes it: at most two decimals, no
// trailing zeros, never "-0", and 0 for values that are not finite.
void appendJsonNumber(std::string& out, double value);

}  // namespace engine
