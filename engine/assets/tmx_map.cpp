/*
 * Reads an orthogonal tile map in XML, with the tilesets it refers to, into a TmxMap, and answers
 * lookups on the result. load() reads the file and passes its text to loadFromMemory(), which runs
 * a TmxReader over it: map attributes and properties first, then tilesets, then layers, with
 * groups flattened into one list. A step that fails records its reason through fail(), which keeps
 * the first one, and the caller gets no map at all. Sizes are checked before tile data is decoded,
 * and the running tile total spans all layers, so each document needs a fresh reader.
 */
#include "engine/assets/tmx_map.h"

#include <sys/stat.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/assets/tmx_decode.h"
#include "engine/platform/file_read.h"
#include "engine/platform/log.h"

namespace engine {

using tinyxml2::XMLElement;

namespace {

// Bounds that keep a hostile file from exhausting memory: far above any real level.
constexpr int64_t kMaxLayerTiles = int64_t(1) << 22;
// Room for four layers of the largest size; at 4 bytes a tile this is 64 MiB.
constexpr int64_t kMaxTotalTiles = int64_t(1) << 24;
// 64 MiB, applied to the map file and to each tileset file it names.
constexpr std::size_t kMaxFileBytes = std::size_t(64) << 20;
// The map itself is depth 0, so 32 nested groups pass and the 33rd is refused.
constexpr int kMaxGroupDepth = 32;

// Keeps the slash, so that a file name can be appended directly: "maps/a.tmx" gives "maps/", and
// "a.tmx" gives an empty string.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An absolute file stays as it is. Parts such as ".." are not folded: "maps/" and "../sets/x.tsx"
// give "maps/../sets/x.tsx".
std::string joinPath(const std::string& folder, const std::string& file) {
    if (file.empty() || file.front() == '/') return file;
    return folder + file;
}

// Accepts null, so a missing attribute can go straight into a message.
std::string quoted(const char* s) { return std::string("'") + (s ? s : "") + "'"; }

}  // namespace

// --- properties ---

const TmxProperty* TmxProperties::find(const std::string& name) const {
    // The result points into values_, so it must not outlive these properties.
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

// Works for every type, since readProperty() keeps the text as written beside the parsed number.
std::string TmxProperties::getString(const std::string& name, const std::string& fallback) const {
    const TmxProperty* p = find(name);
    return p ? p->text : fallback;
}

// A float is cut toward zero: 2.9 gives 2 and -2.9 gives -2. Text types give the fallback even if
// they look like numbers.
int64_t TmxProperties::getInt(const std::string& name, int64_t fallback) const {
    const TmxProperty* p = find(name);
    if (!p) return fallback;
    switch (p->type) {
        case TmxProperty::Type::Int:
        case TmxProperty::Type::Bool:
        case TmxProperty::Type::Object:
            return p->intValue;
        case TmxProperty::Type::Float:
            return static_cast<int64_t>(p->floatValue);
        default:
            return fallback;
    }
}

// An int is accepted too; bool and object give the fallback.
double TmxProperties::getFloat(const std::string& name, double fallback) const {
    const TmxProperty* p = find(name);
    if (!p) return fallback;
    if (p->type == TmxProperty::Type::Float || p->type == TmxProperty::Type::Int)
        return p->floatValue;
    return fallback;
}

// Strict about the type: an int of 1 gives the fallback, not true.
bool TmxProperties::getBool(const std::string& name, bool fallback) const {
    const TmxProperty* p = find(name);
    return p && p->type == TmxProperty::Type::Bool ? p->intValue != 0 : fallback;
}

// --- layer and map lookups ---

uint32_t TmxLayer::rawAt(int x, int y) const {
    // Outside the layer reads as 0, the number for no tile, so callers need no bounds check of
    // their own.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Tiles are stored row by row: in a layer 10 wide, x 3 and y 2 is entry 23. The cast comes
    // first so that the product is formed in std::size_t.
    return tiles_[static_cast<std::size_t>(y) * width_ + x];
}

// Counts tiles with at least one flip bit; a tile flipped in two ways counts once.
int TmxLayer::flippedCount() const {
    return static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(),
                                          [](uint32_t v) { return (v & kTmxFlipMask) != 0; }));
}

// With repeated names the first in document order wins, and a layer inside a group is found by its
// own name alone.
const TmxLayer* TmxMap::layer(const std::string& name) const {
    for (const TmxLayer& l : layers_)
        if (l.name() == name) return &l;
    return nullptr;
}

// The owner is the set with the highest firstGid not above `gid`: with sets starting at 1 and 101,
// gid 100 belongs to the first and 150 to the second. The sets may stand in any order. Flip bits
// are not stripped here.
const TmxTileset* TmxMap::tilesetForGid(uint32_t gid) const {
    const TmxTileset* best = nullptr;
    if (gid == 0) return nullptr;
    for (const TmxTileset& t : tilesets_)
        if (t.firstGid <= gid && (!best || t.firstGid > best->firstGid)) best = &t;
    return best;
}

// --- the reader ---

class TmxReader {
  public:
    // folder_ is built from path_, so path_ must stay declared before it.
    explicit TmxReader(std::string path) : path_(std::move(path)), folder_(folderOf(path_)) {}

    std::unique_ptr<TmxMap> read(const std::string& xml);
    const std::string& error() const { return error_; }

  private:
    // The first reason is the one closest to the mistake, so outer steps can call this again
    // without hiding it. The result is always false, which lets a step end with `return
    // fail(...)`.
    bool fail(std::string reason) {
        if (error_.empty()) error_ = std::move(reason);
        return false;
    }
    bool intAttr(const XMLElement* e, const char* name, int& out, bool required, int min, int max);
    bool readMap(const XMLElement* root, TmxMap& map);
    bool readTilesetRef(const XMLElement* e, TmxTileset& set);
    bool readTileset(const XMLElement* e, const std::string& folder, TmxTileset& set);
    bool readLayers(const XMLElement* parent, TmxMap& map, int depth);
    bool readLayer(const XMLElement* e, const TmxMap& map, TmxLayer& layer);
    bool readData(const XMLElement* data, TmxLayer& layer);
    bool readXmlTiles(const XMLElement* data, TmxLayer& layer);
    bool readProperties(const XMLElement* owner, TmxProperties& props);
    bool readProperty(const XMLElement* e, TmxProperties& props);

    std::string path_;
    std::string folder_;
    std::string error_;
    // Sum over every layer met so far, those in groups included; readLayer() holds it against
    // kMaxTotalTiles.
    int64_t totalTiles_ = 0;
};

std::unique_ptr<TmxMap> TmxReader::read(const std::string& xml) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        fail(std::string("not a well-formed XML file (") + doc.ErrorName() + " at line " +
             std::to_string(doc.ErrorLineNum()) + ")");
        return nullptr;
    }
    const XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "map") != 0) {
        fail("the root element is not <map>");
        return nullptr;
    }
    auto map = std::make_unique<TmxMap>();
    map->path_ = path_;
    // A map that failed half-way is dropped here, so no caller sees a partial one.
    if (!readMap(root, *map)) return nullptr;
    return map;
}

// An optional attribute that is missing leaves `out` alone, so the value the caller put there is
// the default. The number is parsed as 64 bits and checked against the range before it is
// narrowed, so one too big for int is refused and not wrapped.
bool TmxReader::intAttr(const XMLElement* e, const char* name, int& out, bool required, int min,
                        int max) {
    const char* text = e->Attribute(name);
    if (!text) return required ? fail(std::string("<") + e->Name() + "> has no " + name) : true;
    int64_t value = 0;
    if (!tmx::parseInt(text, value))
        return fail(std::string("bad number ") + quoted(text) + " in " + name + " of <" +
                    e->Name() + ">");
    if (value < min || value > max)
        return fail(std::string(name) + " of <" + e->Name() + "> is out of range (" + text + ")");
    out = static_cast<int>(value);
    return true;
}

// The map's size must be known before the layers are read, because they take it as their default.
bool TmxReader::readMap(const XMLElement* root, TmxMap& map) {
    const char* orientation = root->Attribute("orientation");
    if (!orientation) return fail("the map has no orientation");
    map.orientation_ = orientation;
    if (map.orientation_ != "orthogonal")
        return fail("orientation " + quoted(orientation) + " is not supported (only orthogonal)");
    int infinite = 0;
    if (!intAttr(root, "infinite", infinite, false, 0, 1)) return false;
    if (infinite) return fail("infinite maps are not supported");
    if (!intAttr(root, "width", map.width_, true, 1, 1 << 20) ||
        !intAttr(root, "height", map.height_, true, 1, 1 << 20) ||
        !intAttr(root, "tilewidth", map.tileWidth_, true, 1, 1 << 16) ||
        !intAttr(root, "tileheight", map.tileHeight_, true, 1, 1 << 16))
        return false;
    // Each side may reach 1048576, so the product needs 64 bits. A map of 2048 by 2048 is exactly
    // at the limit and passes.
    if (int64_t(map.width_) * map.height_ > kMaxLayerTiles) return fail("the map is too large");
    if (!readProperties(root, map.properties_)) return false;
    for (const XMLElement* e = root->FirstChildElement("tileset"); e;
         e = e->NextSiblingElement("tileset")) {
        TmxTileset set;
        if (!readTilesetRef(e, set)) return false;
        // tilesetForGid() could not tell two sets with the same start apart.
        for (const TmxTileset& other : map.tilesets_)
            if (other.firstGid == set.firstGid)
                return fail("two tilesets share firstgid " + std::to_string(set.firstGid));
        map.tilesets_.push_back(std::move(set));
    }
    return readLayers(root, map, 0);
}

// firstgid comes from the map even when the rest of the set is in a file of its own. readTileset()
// does not look at a `source` on the tileset element, so one tileset file cannot lead on to
// another.
bool TmxReader::readTilesetRef(const XMLElement* e, TmxTileset& set) {
    const char* first = e->Attribute("firstgid");
    if (!first) return fail("a tileset has no firstgid");
    // 0 stands for no tile, and a start with flip bits would mix with the flags carried by tile
    // numbers.
    if (!tmx::parseUint32(first, set.firstGid) || set.firstGid == 0 ||
        (set.firstGid & kTmxFlipMask) != 0)
        return fail("bad firstgid " + quoted(first));
    const char* source = e->Attribute("source");
    if (!source) return readTileset(e, folder_, set);

    set.source = source;
    std::string file = joinPath(folder_, set.source);
    std::string xml, reason;
    if (!readWholeFile(file, kMaxFileBytes, xml, reason))
        return fail("tileset " + quoted(source) + ": " + reason);
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        return fail("tileset " + quoted(source) + " is not a well-formed XML file");
    const XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "tileset") != 0)
        return fail("tileset " + quoted(source) + " has no <tileset> root");
    // Image paths count from the folder of the tileset file, not from that of the map.
    if (!readTileset(root, folderOf(file), set)) {
        // Set directly, because fail() would keep the reason already there and lose the name of
        // the tileset.
        error_ = "tileset " + quoted(source) + ": " + error_;
        return false;
    }
    return true;
}

bool TmxReader::readTileset(const XMLElement* e, const std::string& folder, TmxTileset& set) {
    const char* name = e->Attribute("name");
    set.name = name ? name : "";
    if (!intAttr(e, "tilewidth", set.tileWidth, true, 1, 1 << 16) ||
        !intAttr(e, "tileheight", set.tileHeight, true, 1, 1 << 16) ||
        !intAttr(e, "tilecount", set.tileCount, false, 0, 1 << 28) ||
        !intAttr(e, "columns", set.columns, false, 0, 1 << 16) ||
        !intAttr(e, "spacing", set.spacing, false, 0, 1 << 16) ||
        !intAttr(e, "margin", set.margin, false, 0, 1 << 16))
        return false;
    if (!readProperties(e, set.properties)) return false;
    if (const XMLElement* image = e->FirstChildElement("image")) {
        const char* source = image->Attribute("source");
        if (!source) return fail("a tileset <image> has no source");
        set.imageSource = source;
        set.imagePath = joinPath(folder, set.imageSource);
        if (!intAttr(image, "width", set.imageWidth, false, 0, 1 << 20) ||
            !intAttr(image, "height", set.imageHeight, false, 0, 1 << 20))
            return false;
        // Without a column count the image width gives it. The last column has no spacing behind
        // it, so one is added first: width 72, margin 1, spacing 2 and tiles of 16 give (72 - 2 +
        // 2) / 18 = 4. The divisor is at least 1 because tileWidth is, and an image narrower than
        // its margins gives 0.
        if (set.columns == 0 && set.imageWidth > 0)
            set.columns = std::max(
                0, (set.imageWidth - 2 * set.margin + set.spacing) / (set.tileWidth + set.spacing));
    }
    for (const XMLElement* t = e->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
        int id = 0;
        if (!intAttr(t, "id", id, true, 0, 1 << 28)) return false;
        TmxProperties props;
        if (!readProperties(t, props)) return false;
        // Only tiles that have properties get an entry, and a later one with the same id replaces
        // it.
        if (props.size() > 0) set.tileProperties[id] = std::move(props);
    }
    return true;
}

// Adds layers in document order and goes into a group where it meets one, so map.layers_ ends up
// flat. The group's own attributes are not read.
bool TmxReader::readLayers(const XMLElement* parent, TmxMap& map, int depth) {
    if (depth > kMaxGroupDepth) return fail("layer groups are nested too deeply");
    for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "layer") == 0) {
            TmxLayer layer;
            if (!readLayer(e, map, layer)) return false;
            map.layers_.push_back(std::move(layer));
        } else if (std::strcmp(e->Name(), "group") == 0) {
            if (!readLayers(e, map, depth + 1)) return false;
        }
        // Object groups and image layers carry nothing the game reads.
    }
    return true;
}

bool TmxReader::readLayer(const XMLElement* e, const TmxMap& map, TmxLayer& layer) {
    const char* name = e->Attribute("name");
    layer.name_ = name ? name : "";
    // A layer without a size of its own takes the map's.
    layer.width_ = map.width_;
    layer.height_ = map.height_;
    int visible = 1;
    if (!intAttr(e, "width", layer.width_, false, 1, 1 << 20) ||
        !intAttr(e, "height", layer.height_, false, 1, 1 << 20) ||
        !intAttr(e, "visible", visible, false, 0, 1))
        return false;
    layer.visible_ = visible != 0;
    if (const char* opacity = e->Attribute("opacity")) {
        double value = 1.0;
        if (!tmx::parseDouble(opacity, value))
            return fail("bad opacity " + quoted(opacity) + " of layer " + quoted(name));
        layer.opacity_ = static_cast<float>(value);
    }
    int64_t tiles = int64_t(layer.width_) * layer.height_;
    if (tiles > kMaxLayerTiles) return fail("layer " + quoted(name) + " is too large");
    // Counted before decoding, so a map with too many tiles is refused before memory is taken for
    // this layer.
    totalTiles_ += tiles;
    if (totalTiles_ > kMaxTotalTiles) return fail("the layers hold too many tiles");
    if (!readProperties(e, layer.properties_)) return false;
    const XMLElement* data = e->FirstChildElement("data");
    if (!data) return fail("layer " + quoted(name) + " has no <data>");
    // readData() has already recorded the reason and fail() keeps it, so the empty text is not
    // stored.
    if (!readData(data, layer)) return fail("");
    return true;
}

// Handles three forms: tile elements when there is no encoding, CSV text, and base64 with optional
// compression. Success leaves exactly width times height raw values in the layer, flip bits
// included.
bool TmxReader::readData(const XMLElement* data, TmxLayer& layer) {
    std::string where = "layer " + quoted(layer.name_.c_str()) + ": ";
    if (data->FirstChildElement("chunk"))
        return fail(where + "chunked (infinite) data is not supported");
    const char* encoding = data->Attribute("encoding");
    const char* compression = data->Attribute("compression");
    // readLayer() has already capped this number, which bounds the buffers sized from it.
    std::size_t count = static_cast<std::size_t>(layer.width_) * layer.height_;
    // An empty data element has null text. The view points into the document and must not outlive
    // it.
    std::string_view text = data->GetText() ? data->GetText() : "";
    std::string reason;
    if (!encoding) {
        if (compression) return fail(where + "compression needs base64 encoding");
        return readXmlTiles(data, layer);
    }
    if (std::strcmp(encoding, "csv") == 0) {
        if (compression) return fail(where + "compression needs base64 encoding");
        if (!tmx::parseCsv(text, count, layer.tiles_, reason)) return fail(where + reason);
        return true;
    }
    if (std::strcmp(encoding, "base64") != 0)
        return fail(where + "unknown encoding " + quoted(encoding));
    // Stays None when compression is missing or empty; the base64 bytes must then have the exact
    // size themselves.
    tmx::Compression kind = tmx::Compression::None;
    std::string comp = compression ? compression : "";
    if (comp == "zlib")
        kind = tmx::Compression::Zlib;
    else if (comp == "gzip")
        kind = tmx::Compression::Gzip;
    else if (comp == "zstd")
        kind = tmx::Compression::Zstd;
    else if (!comp.empty())
        return fail(where + "unknown compression " + quoted(compression));
    std::vector<uint8_t> packed, bytes;
    // Four bytes per tile, so a 10 by 10 layer must come to exactly 400 bytes.
    if (!tmx::decodeBase64(text, packed, reason) ||
        !tmx::decompress(kind, packed, count * 4, bytes, reason))
        return fail(where + reason);
    layer.tiles_.resize(count);
    // The low byte comes first whatever the machine's own order: 05 00 00 80 gives 0x80000005.
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t* b = &bytes[i * 4];
        layer.tiles_[i] =
            uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    return true;
}

bool TmxReader::readXmlTiles(const XMLElement* data, TmxLayer& layer) {
    std::string where = "layer " + quoted(layer.name_.c_str()) + ": ";
    std::size_t count = static_cast<std::size_t>(layer.width_) * layer.height_;
    layer.tiles_.clear();
    layer.tiles_.reserve(count);
    for (const XMLElement* t = data->FirstChildElement("tile"); t;
         t = t->NextSiblingElement("tile")) {
        // Checked before adding, so surplus elements cannot grow the list past the reserved size.
        if (layer.tiles_.size() == count) return fail(where + "more <tile> elements than tiles");
        // A tile element without a gid counts as 0, an empty place.
        uint32_t gid = 0;
        const char* text = t->Attribute("gid");
        if (text && !tmx::parseUint32(text, gid)) return fail(where + "bad gid " + quoted(text));
        layer.tiles_.push_back(gid);
    }
    if (layer.tiles_.size() != count)
        return fail(where + "has " + std::to_string(layer.tiles_.size()) +
                    " <tile> elements, expected " + std::to_string(count));
    return true;
}

bool TmxReader::readProperties(const XMLElement* owner, TmxProperties& props) {
    const XMLElement* list = owner->FirstChildElement("properties");
    // Properties are optional: without a list `props` stays as it was and the read goes on.
    if (!list) return true;
    for (const XMLElement* p = list->FirstChildElement("property"); p;
         p = p->NextSiblingElement("property"))
        if (!readProperty(p, props)) return false;
    return true;
}

// Keeps the text for every type and adds a parsed number for int, object, float and bool. A
// missing type means string, and an unknown one fails the whole map.
bool TmxReader::readProperty(const XMLElement* e, TmxProperties& props) {
    using Type = TmxProperty::Type;
    const char* name = e->Attribute("name");
    if (!name) return fail("a property has no name");
    const char* type = e->Attribute("type");
    std::string t = type ? type : "string";
    TmxProperty p;
    const char* value = e->Attribute("value");
    // Multi-line strings are stored as element text.
    p.text = value ? value : (e->GetText() ? e->GetText() : "");
    std::string bad =
        "bad " + t + " value " + quoted(p.text.c_str()) + " of property " + quoted(name);
    if (t == "string")
        p.type = Type::String;
    else if (t == "color")
        p.type = Type::Color;
    else if (t == "file")
        p.type = Type::File;
    else if (t == "class")
        p.type = Type::Class;
    else if (t == "int" || t == "object") {
        p.type = t == "int" ? Type::Int : Type::Object;
        if (!tmx::parseInt(p.text, p.intValue)) return fail(bad);
        // Filled as well so that getFloat() can read an int.
        p.floatValue = static_cast<double>(p.intValue);
    } else if (t == "float") {
        // Only floatValue is parsed here; getInt() converts from it.
        p.type = Type::Float;
        if (!tmx::parseDouble(p.text, p.floatValue)) return fail(bad);
    } else if (t == "bool") {
        // Kept in intValue. Four spellings pass, and case matters, so "True" is an error.
        p.type = Type::Bool;
        if (p.text == "true" || p.text == "1")
            p.intValue = 1;
        else if (p.text != "false" && p.text != "0")
            return fail(bad);
    } else {
        return fail("unknown type " + quoted(type) + " of property " + quoted(name));
    }
    props.set(name, std::move(p));
    return true;
}

// --- entry points ---

std::unique_ptr<TmxMap> TmxMap::loadFromMemory(const std::string& xml, const std::string& path,
                                               std::string* error) {
    // `path` is not opened here: it names the map in messages and gives the folder that relative
    // tileset and image paths count from. Tilesets in files of their own are still read from disk,
    // even for a map held in memory.
    TmxReader reader(path);
    std::unique_ptr<TmxMap> map = reader.read(xml);
    if (!map) {
        logAt(LogLevel::Error, "TmxMap: cannot load %s: %s", path.c_str(), reader.error().c_str());
        // Written only on failure; after a success the caller's string is unchanged.
        if (error) *error = reader.error();
    }
    return map;
}

std::unique_ptr<TmxMap> TmxMap::load(const std::string& path, std::string* error) {
    std::string xml, reason;
    if (!readWholeFile(path, kMaxFileBytes, xml, reason)) {
        // loadFromMemory() is not reached on this path, so the failure is logged here; either way
        // a failed load gives one line.
        logAt(LogLevel::Error, "TmxMap: cannot load %s: %s", path.c_str(), reason.c_str());
        if (error) *error = reason;
        return nullptr;
    }
    return loadFromMemory(xml, path, error);
}

}  // namespace engine
