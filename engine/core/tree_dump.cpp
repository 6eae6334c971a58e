/*
 * Serialises a node subtree to compact JSON by walking it depth first. One output string is passed
 * down through the recursion, so each node appends its own fields and then its children straight
 * into the parent's open array. Nodes are only read, and the numbers come from each node's
 * node-to-world transform.
 */
#include "engine/core/tree_dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/json.h"
#include "engine/core/node.h"

namespace engine {
namespace {

void appendNode(std::string& out, const Node& node) {
    const AffineTransform toWorld = node.getNodeToWorldTransform();
    const Size size = node.getContentSize();
    const Vec2 anchor = node.getAnchorPoint();
    // The anchor is a fraction of the content size: (0.5, 0.5) on a 100 by 50 node gives the local
    // point (50, 25).
    const Vec2 position = toWorld.apply({anchor.x * size.width, anchor.y * size.height});
    // All four corners are needed because rotation can make any of them the extreme: a 100 by 50
    // node turned by the matrix a=0, b=1, c=-1, d=0 gives the rect [-50, 0, 50, 100].
    const Vec2 corners[4] = {toWorld.apply({0.f, 0.f}), toWorld.apply({size.width, 0.f}),
                             toWorld.apply({size.width, size.height}),
                             toWorld.apply({0.f, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x), maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y), maxY = std::max(maxY, corner.y);
    }

    out += "{\"kind\":";
    appendJsonString(out, node.kind());
    out += ",\"tag\":" + std::to_string(node.getTag());
    out += ",\"z\":" + std::to_string(node.getZOrder());
    if (!node.getName().empty()) {
        out += ",\"name\":";
        appendJsonString(out, node.getName());
    }
    out += ",\"pos\":[";
    appendJsonNumber(out, position.x);
    out += ',';
    appendJsonNumber(out, position.y);
    out += "],\"rect\":[";
    const double rect[4] = {minX, minY, maxX - minX, maxY - minY};
    for (int i = 0; i < 4; ++i) {
        if (i) out += ',';
        appendJsonNumber(out, rect[i]);
    }
    out += "],\"visible\":";
    out += node.isVisible() ? "true" : "false";
    out += ",\"opacity\":" + std::to_string(node.getOpacity());
    const std::string info = node.describe();
    if (!info.empty()) {
        out += ",\"info\":";
        appendJsonString(out, info);
    }
    out += ",\"children\":[";
    bool first = true;
    for (const Node* child : node.getChildren()) {
        if (!first) out += ',';
        first = false;
        appendNode(out, *child);
    }
    out += "]}";
}

}  // namespace

std::string dumpNodeTree(const Node& root) {
    std::string out;
    appendNode(out, root);
    return out;
}

}  // namespace engine
