// Reader for orthogonal tiled-map files (.tmx) and their external tilesets (.tsx).
//
// The game reads its boards straight from the tile layers, so this is a data
// reader only: no node, no picture is loaded. Every layer encoding the map
// editor writes is understood (XML tiles, CSV, base64 raw / zlib / gzip / zstd).
// A file that cannot be read exactly is refused as a whole with a log line
// naming the file and the reason; nothing half-read reaches the game.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One typed custom property as the editor stores it.
struct TmxProperty {
    enum class Type { String, Int, Float, Bool, Color, File, Object, Class };
    Type type = Type::String;
    // The value exactly as written in the file.
    std::string text;
    // Parsed value for Int, Bool (0/1) and Object; 0 otherwise.
    int64_t intValue = 0;
    // Parsed value for Float and Int; 0 otherwise.
    double floatValue = 0.0;
};

// Named properties of a map, layer, tileset or tile.
class TmxProperties {
  public:
    // True when a property of that name exists.
    bool has(const std::string& name) const { return values_.count(name) != 0; }
    // The property, or null.
    const TmxProperty* find(const std::string& name) const;
    // Typed reads with a default for an absent (or differently typed) property.
    std::string getString(const std::string& name, const std::string& fallback = {}) const;
    int64_t getInt(const std::string& name, int64_t fallback = 0) const;
    double getFloat(const std::string& name, double fallback = 0.0) const;
    bool getBool(const std::string& name, bool fallback = false) const;
    std::size_t size() const { return values_.size(); }
    const std::map<std::string, TmxProperty>& all() const { return values_; }
    void set(const std::string& name, TmxProperty value) { values_[name] = std::move(value); }

  private:
    std::map<std::string, TmxProperty> values_;
};

// Flip bits the editor keeps in the top of each stored gid.
constexpr uint32_t kTmxFlipHorizontal = 0x80000000u;
constexpr uint32_t kTmxFlipVertical = 0x40000000u;
constexpr uint32_t kTmxFlipDiagonal = 0x20000000u;
constexpr uint32_t kTmxRotatedHex = 0x10000000u;
constexpr uint32_t kTmxFlipMask =
    kTmxFlipHorizontal | kTmxFlipVertical | kTmxFlipDiagonal | kTmxRotatedHex;

struct TmxTileset {
    // Gid of the set's first tile; tile id i of the set is gid firstGid + i.
    uint32_t firstGid = 0;
    std::string name;
    int tileWidth = 0, tileHeight = 0;  // pixels
    int tileCount = 0, columns = 0;
    int spacing = 0, margin = 0;  // pixels
    // External tileset file as written in the map (empty when embedded).
    std::string source;
    // Picture file as written, and the same resolved against the tileset's folder.
    std::string imageSource;
    std::string imagePath;
    int imageWidth = 0, imageHeight = 0;  // pixels, 0 when not given
    TmxProperties properties;
    // Properties of single tiles, by local tile id.
    std::map<int, TmxProperties> tileProperties;
};

class TmxLayer {
  public:
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool visible() const { return visible_; }
    float opacity() const { return opacity_; }
    // Tile gid at column x, row y (row 0 at the top) without flip bits; 0 when empty or outside.
    uint32_t gidAt(int x, int y) const { return rawAt(x, y) & ~kTmxFlipMask; }
    // Flip bits of the tile at (x, y) (kTmxFlip* values); 0 outside.
    uint32_t flagsAt(int x, int y) const { return rawAt(x, y) & kTmxFlipMask; }
    // The stored value with flip bits; 0 outside the layer.
    uint32_t rawAt(int x, int y) const;
    // Number of tiles that carry any flip bit.
    int flippedCount() const;
    const TmxProperties& properties() const { return properties_; }

  private:
    friend class TmxReader;
    std::string name_;
    int width_ = 0, height_ = 0;
    bool visible_ = true;
    float opacity_ = 1.f;
    std::vector<uint32_t> tiles_;  // row-major, row 0 first
    TmxProperties properties_;
};

class TmxMap {
  public:
    // Reads a map file (a file-system path: content paths go through Director::fullPath first).
    // Returns null after a log line naming the file and the reason; `error`, when given,
    // receives that reason.
    static std::unique_ptr<TmxMap> load(const std::string& path, std::string* error = nullptr);
    // Reads a map from memory; `path` names it in messages and anchors relative tileset files.
    static std::unique_ptr<TmxMap> loadFromMemory(const std::string& xml, const std::string& path,
                                                  std::string* error = nullptr);

    const std::string& path() const { return path_; }
    const std::string& orientation() const { return orientation_; }
    int width() const { return width_; }            // tiles
    int height() const { return height_; }          // tiles
    int tileWidth() const { return tileWidth_; }    // pixels
    int tileHeight() const { return tileHeight_; }  // pixels
    const std::vector<TmxTileset>& tilesets() const { return tilesets_; }
    // Tile layers in file order (those inside groups included).
    const std::vector<TmxLayer>& layers() const { return layers_; }
    // The first tile layer with that name, or null.
    const TmxLayer* layer(const std::string& name) const;
    // The tileset a (flip-masked) gid belongs to, or null for 0 and unknown gids.
    const TmxTileset* tilesetForGid(uint32_t gid) const;
    const TmxProperties& properties() const { return properties_; }

  private:
    friend class TmxReader;
    std::string path_;
    std::string orientation_;
    int width_ = 0, height_ = 0;
    int tileWidth_ = 0, tileHeight_ = 0;
    std::vector<TmxTileset> tilesets_;
    std::vector<TmxLayer> layers_;
    TmxProperties properties_;
};

}  // namespace engine
