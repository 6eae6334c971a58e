#include "engine/core/tree_dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/node.h"

namespace engine {
namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 if the bytes there are not one.
std::size_t utf8SequenceLength(const std::string& text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < minimum || code > 0x10FFFF || surrogate) return 0;
    return length;
}

void appendNode(std::string& out, const Node& node) {
    const AffineTransform toWorld = node.getNodeToWorldTransform();
    const Size size = node.getContentSize();
    const Vec2 anchor = node.getAnchorPoint();
    const Vec2 position = toWorld.apply({anchor.x * size.width, anchor.y * size.height});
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

void appendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // Invalid bytes become U+FFFD so the line stays valid JSON whatever a label holds.
            std::size_t length = utf8SequenceLength(text, i);
            out += length ? text.substr(i, length) : std::string("\\ufffd");
            i += length ? length : 1;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
}

void appendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) value = 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string number(text);
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
    if (number == "-0") number = "0";
    out += number;
}

}  // namespace engine
