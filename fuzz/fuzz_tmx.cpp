// The tiled-map reader on any text: it gives a map or a reason, and a map it gives answers
// every question about its layers and tilesets without reading out of bounds. A second part
// of the input, after a NUL byte, is the external tileset file "t.tsx" the map may name.
#include <cstdlib>

#include "engine/assets/tmx_map.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzing::quietLog();
    fuzzing::Fields fields(data, size);
    std::string xml = fields.part();
    std::string tileset = fields.rest();
    const std::string& dir = fuzzing::scratchDir();
    fuzzing::writeFile(dir + "/t.tsx", reinterpret_cast<const uint8_t*>(tileset.data()),
                       tileset.size());
    std::string error;
    auto map = engine::TmxMap::loadFromMemory(xml, dir + "/map.tmx", &error);
    if (!map) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (const engine::TmxLayer& layer : map->layers()) {
        if (layer.width() < 0 || layer.height() < 0) std::abort();
        for (int y = -1; y <= layer.height(); ++y) {
            for (int x = -1; x <= layer.width(); ++x) {
                uint32_t gid = layer.gidAt(x, y);
                if (gid & engine::kTmxFlipMask) std::abort();
                if (const engine::TmxTileset* set = map->tilesetForGid(gid)) {
                    if (gid < set->firstGid) std::abort();
                }
            }
        }
        layer.flippedCount();
    }
    map->properties().getInt("level");
    return 0;
}
