/*
 * Loads a tile map and prints it as a single line of JSON put together by hand in a string.
 * Loading is kept apart from formatting, so the formatter needs only a map already in memory. The
 * engine's log sink is replaced during the load and put back before the outcome is reported.
 */
#include "tools/sim/map_report.h"

#include <cstdio>
#include <memory>
#include <ostream>

#include "engine/assets/tmx_map.h"
#include "engine/platform/log.h"

namespace sim {
namespace {

void appendString(std::string& out, const std::string& text) {
    out += '"';
    // The unsigned type matters: where plain char is signed, UTF-8 bytes from 0x80 up would be
    // negative and fall into the control character branch. As it is, they are copied unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void appendLayer(std::string& out, const engine::TmxLayer& layer) {
    out += "{\"name\":";
    appendString(out, layer.name());
    out += ",\"width\":" + std::to_string(layer.width());
    out += ",\"height\":" + std::to_string(layer.height());
    out += ",\"gids\":[";
    // Rows become nested arrays, each comma written before an item other than the first: a 2 x 2
    // layer gives [[1,0],[0,1]], and a layer of height 0 gives [].
    for (int y = 0; y < layer.height(); ++y) {
        out += y ? ",[" : "[";
        for (int x = 0; x < layer.width(); ++x) {
            if (x) out += ',';
            out += std::to_string(layer.gidAt(x, y));
        }
        out += ']';
    }
    out += "],\"flipped\":" + std::to_string(layer.flippedCount()) + "}";
}

}  // namespace

// Text values pass through appendString to be quoted and escaped, while numbers are appended
// directly.
std::string mapToJson(const engine::TmxMap& map) {
    std::string out = "{\"event\":\"map\",\"orientation\":";
    appendString(out, map.orientation());
    out += ",\"width\":" + std::to_string(map.width());
    out += ",\"height\":" + std::to_string(map.height());
    out += ",\"tilewidth\":" + std::to_string(map.tileWidth());
    out += ",\"tileheight\":" + std::to_string(map.tileHeight());
    out += ",\"tilesets\":[";
    for (std::size_t i = 0; i < map.tilesets().size(); ++i) {
        const engine::TmxTileset& set = map.tilesets()[i];
        out += i ? ",{\"firstgid\":" : "{\"firstgid\":";
        out += std::to_string(set.firstGid) + ",\"name\":";
        appendString(out, set.name);
        out += '}';
    }
    out += "],\"layers\":[";
    for (std::size_t i = 0; i < map.layers().size(); ++i) {
        if (i) out += ',';
        appendLayer(out, map.layers()[i]);
    }
    out += "]}";
    return out;
}

int inspectMap(const std::string& path, std::ostream& out, std::ostream& err) {
    // The reader's own log line would repeat the reason; the tool prints exactly one.
    engine::LogSink previous = engine::setLogSink([](engine::LogLevel, const std::string&) {});
    std::string reason;
    std::unique_ptr<engine::TmxMap> map = engine::TmxMap::load(path, &reason);
    // Restored before the result is tested, so both the failing and the successful return leave
    // the caller's logging as it was.
    engine::setLogSink(previous);
    if (!map) {
        err << "candy-sim: cannot inspect " << path << ": " << reason << std::endl;
        return 1;
    }
    // The JSON carries no newline of its own; endl ends the line and flushes it.
    out << mapToJson(*map) << std::endl;
    return 0;
}

}  // namespace sim
