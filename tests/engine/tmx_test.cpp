/*
 * Checks that TMX maps load to the right tiles, and that bad ones are refused with a named reason.
 * One group of tests reads fixture files from disk; the other builds small documents in memory.
 * For binary layer data the path runs from tile ids through le32, optionally deflate or zstd, then
 * base64 inside b64Data, and mapXml wraps the result for TmxMap::loadFromMemory. LogCapture swaps
 * the process-wide log sink while a failing load runs, so a test can compare the logged line with
 * the returned error. The last test feeds randomly damaged fixtures to the same loader.
 */
#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/tmx_map.h"
#include "engine/platform/log.h"

using engine::TmxLayer;
using engine::TmxMap;

namespace {

// Ends in a slash, so a bare file name can be appended; the expected image paths are built the
// same way.
const std::string kDir = std::string(CANDY_FIXTURES) + "/tmx/";

constexpr uint32_t H = engine::kTmxFlipHorizontal;
constexpr uint32_t V = engine::kTmxFlipVertical;
constexpr uint32_t D = engine::kTmxFlipDiagonal;

// The board every encoding fixture holds (make_fixtures.py writes the same).
const uint32_t kTitle[3][5] = {{1, 1, 1, 1, 0}, {1, 0, 1, 1, 1}, {1, 1, 1, 1, 1}};
// Flip flags are OR-ed into the tile id, as they are in the raw layer data. Two cells carry flags:
// (1, 0) has one and (4, 2) has two, which is why expectBoard wants a flipped count of 2 and not
// 3.
const uint32_t kCandy[3][5] = {
    {29, 30 | H, 31, 32, 0}, {33, 0, 34, 35, 36}, {37, 38, 39, 40, 41 | V | D}};

// Collects log lines so failures can be checked for the file and reason.
class LogCapture {
  public:
    // The sink holds a pointer to this object. It is installed in the constructor body, when
    // lines_ is already built, and the previous sink is kept so the destructor can put it back.
    LogCapture() {
        old_ = engine::setLogSink(
            [this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
    }
    // Runs before the members are destroyed, so the sink is gone before lines_ is. Captures must
    // end in reverse order of creation, or an outer one would be replaced by a stale sink.
    ~LogCapture() { engine::setLogSink(old_); }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    engine::LogSink old_;
    std::vector<std::string> lines_;
};

// A file that can't be opened gives an empty string and no error, so callers have to check for
// that themselves.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Packs each group of three bytes into 24 bits and emits four 6-bit digits, high bits first. A
// short last group is filled with zero bits and marked with '=': the single byte 0x01 gives n =
// 0x010000, digits 0 and 16, and so "AQ==". Empty input gives an empty string.
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? table[n & 63] : '=';
    }
    return out;
}

// Writes every id low byte first whatever the host's byte order, because the shifts work on the
// value and not on memory. Six ids become 24 bytes, and id 1 becomes 01 00 00 00.
std::vector<uint8_t> le32(const std::vector<uint32_t>& gids) {
    std::vector<uint8_t> out;
    for (uint32_t g : gids)
        for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(g >> s));
    return out;
}

// Produces a zlib stream, or a gzip one when 16 is added to the window bits, which is how zlib
// selects that wrapper.
std::vector<uint8_t> deflate(const std::vector<uint8_t>& in, bool gzip) {
    z_stream s{};
    deflateInit2(&s, 9, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // The whole input is compressed by one Z_FINISH call, so the buffer must hold the worst case
    // from the start; it is trimmed to the real size afterwards.
    std::vector<uint8_t> out(deflateBound(&s, in.size()) + 32);
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    // This reaches zlib's own function although the helper has the same name: z_stream is a global
    // type, so argument-dependent lookup adds the global overload to the candidates.
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

std::vector<uint8_t> zstd(const std::vector<uint8_t>& in) {
    // ZSTD_compressBound gives the worst-case size, so one call is enough; the value returned by
    // ZSTD_compress is the length that is kept.
    std::vector<uint8_t> out(ZSTD_compressBound(in.size()));
    out.resize(ZSTD_compress(out.data(), out.size(), in.data(), in.size(), 3));
    return out;
}

// Drops the last n bytes of a copy, leaving the caller's vector as it was. n must not exceed the
// size, because the unsigned subtraction would wrap to a huge length.
std::vector<uint8_t> cut(std::vector<uint8_t> v, std::size_t n) {
    v.resize(v.size() - n);
    return v;
}

// A 3 x 2 map with one layer; pieces can be swapped for the malformed cases.
std::string mapXml(const std::string& data, const std::string& mapAttrs = "",
                   const std::string& tilesets = "") {
    // An empty mapAttrs selects the valid defaults, so a case that changes one attribute has to
    // spell out all the others. The layer stays 3 x 2 whatever the map attributes say. The data
    // text goes inside the layer element, which lets the property cases put a properties block in
    // front of their data.
    std::string attrs =
        mapAttrs.empty()
            ? R"(orientation="orthogonal" width="3" height="2" tilewidth="8" tileheight="8")"
            : mapAttrs;
    return "<?xml version=\"1.0\"?>\n<map " + attrs + ">\n" + tilesets +
           "<layer name=\"title\" width=\"3\" height=\"2\">" + data + "</layer></map>";
}

// With no compression named, the attribute is left out altogether. The bytes aren't checked
// against the named method, so cases can label raw bytes as zlib or zstd on purpose.
std::string b64Data(const std::vector<uint8_t>& bytes, const std::string& compression = "") {
    std::string attr = compression.empty() ? "" : " compression=\"" + compression + "\"";
    return "<data encoding=\"base64\"" + attr + ">" + base64(bytes) + "</data>";
}

std::string xmlTiles(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "<tile gid=\"1\"/>";
    return s;
}

// Fills the 3 x 2 layer exactly: 6 ids, or 24 bytes once encoded.
const std::vector<uint32_t> kSix = {1, 2, 3, 4, 5, 6};

void expectBoard(const TmxMap& map) {
    EXPECT_EQ(map.orientation(), "orthogonal");
    EXPECT_EQ(map.width(), 5);
    EXPECT_EQ(map.height(), 3);
    EXPECT_EQ(map.tileWidth(), 50);
    EXPECT_EQ(map.tileHeight(), 50);
    const TmxLayer* title = map.layer("title");
    const TmxLayer* candy = map.layer("candy");
    // Both pointers are used below, so a missing layer has to end the check here. A failed ASSERT
    // returns from this function only, not from the test that called it.
    ASSERT_TRUE(title && candy);
    ASSERT_EQ(candy->width(), 5);
    ASSERT_EQ(candy->height(), 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Adds the cell's coordinates to any failure inside the loop, which would otherwise
            // show only the two values.
            SCOPED_TRACE("x=" + std::to_string(x) + " y=" + std::to_string(y));
            EXPECT_EQ(title->gidAt(x, y), kTitle[y][x]);
            // The id and its flags are read by separate calls, so the expected value is split with
            // the mask: cell (1, 0) must give 30 from gidAt and the horizontal flag from flagsAt.
            EXPECT_EQ(candy->gidAt(x, y), kCandy[y][x] & ~engine::kTmxFlipMask);
            EXPECT_EQ(candy->flagsAt(x, y), kCandy[y][x] & engine::kTmxFlipMask);
        }
    }
    EXPECT_EQ(candy->flippedCount(), 2);
    EXPECT_EQ(title->flippedCount(), 0);
}

}  // namespace

// The parameter is a fixture file name, relative to kDir.
class TmxEncodingTest : public ::testing::TestWithParam<std::string> {};

// All the fixtures hold one board, so a single expectation covers every encoding, and a failure in
// one instance points at that encoding.
TEST_P(TmxEncodingTest, DecodesTheSameBoard) {
    std::string error;
    auto map = TmxMap::load(kDir + GetParam(), &error);
    ASSERT_TRUE(map) << error;
    expectBoard(*map);
}

INSTANTIATE_TEST_SUITE_P(AllWriters, TmxEncodingTest,
                         ::testing::Values("hand_xml.tmx", "hand_csv.tmx", "hand_base64.tmx",
                                           "hand_zlib.tmx", "hand_gzip.tmx", "hand_zstd.tmx",
                                           "tiled_xml.tmx", "tiled_csv.tmx", "tiled_base64.tmx",
                                           "tiled_zlib.tmx", "tiled_gzip.tmx", "tiled_zstd.tmx",
                                           "tiled_embedded.tmx"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so the extension goes: "hand_xml.tmx" becomes
                             // "hand_xml". The stems must also stay unique within the list.
                             std::string name = info.param.substr(0, info.param.find('.'));
                             return name;
                         });

TEST(TmxMapTest, ReadsTilesetsAndProperties) {
    // One file refers to its candy tileset as an external .tsx and the other embeds it; both must
    // give the same data.
    for (const char* file : {"tiled_csv.tmx", "tiled_embedded.tmx"}) {
        SCOPED_TRACE(file);
        auto map = TmxMap::load(kDir + file);
        ASSERT_TRUE(map);
        // Guards the two index accesses that follow.
        ASSERT_EQ(map->tilesets().size(), 2u);
        const auto& dx = map->tilesets()[0];
        const auto& candy = map->tilesets()[1];
        EXPECT_EQ(dx.firstGid, 1u);
        EXPECT_EQ(dx.name, "dx");
        EXPECT_EQ(dx.columns, 28);
        EXPECT_EQ(dx.imagePath, kDir + "dx.png");
        EXPECT_EQ(candy.firstGid, 29u);
        EXPECT_EQ(candy.name, "candy");
        EXPECT_EQ(candy.tileWidth, 50);
        EXPECT_EQ(candy.tileHeight, 50);
        EXPECT_EQ(candy.columns, 6);
        EXPECT_EQ(candy.tileCount, 24);
        EXPECT_EQ(candy.imageSource, "candy.png");
        EXPECT_EQ(candy.imagePath, kDir + "candy.png");
        // Tile properties are keyed by the tile's position in its own set, not by map-wide id: the
        // key is 0 here although the set's ids start at 29.
        ASSERT_TRUE(candy.tileProperties.count(0));
        EXPECT_EQ(candy.tileProperties.at(0).getString("colour"), "red");

        // Compares addresses, so the lookup must return the stored tileset itself and not a copy.
        // Ids 28 and 29 sit on either side of the border between the sets, and 0 means an empty
        // cell, which belongs to no set.
        EXPECT_EQ(map->tilesetForGid(28), &dx);
        EXPECT_EQ(map->tilesetForGid(29), &candy);
        EXPECT_EQ(map->tilesetForGid(0), nullptr);

        const auto& props = map->properties();
        EXPECT_EQ(props.getInt("level"), 3);
        EXPECT_DOUBLE_EQ(props.getFloat("speed"), 1.5);
        EXPECT_TRUE(props.getBool("hard"));
        EXPECT_EQ(props.getString("name"), "Sugar lane");
        EXPECT_EQ(props.getInt("name", -7), -7);  // a string is no number
        EXPECT_EQ(map->layer("candy")->properties().getString("note"), "flipped corners");
    }
    // The result is used without a null check because the loop above has already asserted that
    // this file loads.
    EXPECT_EQ(TmxMap::load(kDir + "tiled_csv.tmx")->tilesets()[1].source, "candy.tsx");
}

TEST(TmxMapTest, LayerLookupsOutsideTheLayer) {
    auto map = TmxMap::load(kDir + "tiled_level9.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->layer("ice"), nullptr);
    const TmxLayer* title = map->layer("title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->width(), 9);
    EXPECT_EQ(title->gidAt(0, 0), 0u);  // the corner hole
    EXPECT_EQ(title->gidAt(4, 4), 1u);
    // Outside coordinates read as 0, the same as an empty cell. Column 9 is one past the end; in a
    // row-by-row array without its own column check it would land on the first cell of the next
    // row.
    EXPECT_EQ(title->gidAt(-1, 0), 0u);
    EXPECT_EQ(title->gidAt(9, 0), 0u);
    EXPECT_EQ(title->gidAt(0, 9), 0u);
}

TEST(TmxMapTest, GroupedLayersAreFound) {
    // The layer sits two groups deep, next to an object group that must not get in the way. Lookup
    // is by the layer's own name, without the group names.
    std::string xml =
        R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">
      <objectgroup name="things"/>
      <group name="g"><group name="h"><layer name="deep"><data encoding="csv">7</data></layer></group></group>
    </map>)";
    auto map = TmxMap::loadFromMemory(xml, "grouped.tmx");
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->layer("deep"));
    EXPECT_EQ(map->layer("deep")->gidAt(0, 0), 7u);
}

// The name becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
struct BadMap {
    const char* name;
    std::string xml;
    const char* reason;  // a part of the reported reason
};

class TmxMalformedTest : public ::testing::TestWithParam<BadMap> {};

// Checks three things for each case: no map comes back, the error contains the expected fragment,
// and exactly one line is logged that holds both the path and the full error text. A loader that
// logged the same failure at two levels would fail the count.
TEST_P(TmxMalformedTest, IsRefusedWithItsReason) {
    const BadMap& c = GetParam();
    LogCapture log;
    std::string error;
    auto map = TmxMap::loadFromMemory(c.xml, "maps/bad.tmx", &error);
    EXPECT_FALSE(map);
    EXPECT_NE(error.find(c.reason), std::string::npos) << "reason was: " << error;
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("maps/bad.tmx"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(error), std::string::npos) << log.lines()[0];
}

static std::vector<BadMap> badMaps() {
    // The correct 24 bytes, from which the binary cases are derived. Cutting 4 bytes removes
    // exactly one tile. The zlib case cuts 6 bytes and the gzip case 10, which is more than their
    // 4-byte and 8-byte trailers, so compressed data is lost as well as the checksum.
    std::vector<uint8_t> six = le32(kSix);
    std::vector<uint8_t> bomb(1 << 20, 0);  // a megabyte of zeros for a 24-byte layer
    std::string goodCsv = R"(<data encoding="csv">1,2,3,4,5,6</data>)";
    // Each entry is meant to break one rule, so that the reported reason is unambiguous. Numeric
    // cases sit just past a limit where they can: 4294967296 is one more than a 32-bit id can
    // hold, and the CSV lists have 5 or 7 entries for 6 cells.
    return {
        {"NotXml", "<map orientation=", "well-formed"},
        {"WrongRoot", "<tileset/>", "root element"},
        {"NoOrientation", mapXml(goodCsv, R"(width="3" height="2" tilewidth="8" tileheight="8")"),
         "no orientation"},
        {"Isometric",
         mapXml(goodCsv,
                R"(orientation="isometric" width="3" height="2" tilewidth="8" tileheight="8")"),
         "orthogonal"},
        {"Infinite",
         mapXml(
             goodCsv,
             R"(orientation="orthogonal" infinite="1" width="3" height="2" tilewidth="8" tileheight="8")"),
         "infinite"},
        {"BadWidth",
         mapXml(goodCsv,
                R"(orientation="orthogonal" width="3x" height="2" tilewidth="8" tileheight="8")"),
         "bad number '3x' in width"},
        {"ZeroHeight",
         mapXml(goodCsv,
                R"(orientation="orthogonal" width="3" height="0" tilewidth="8" tileheight="8")"),
         "out of range"},
        {"NoTileWidth",
         mapXml(goodCsv, R"(orientation="orthogonal" width="3" height="2" tileheight="8")"),
         "no tilewidth"},
        {"HugeMap",
         mapXml(
             goodCsv,
             R"(orientation="orthogonal" width="1000000" height="1000000" tilewidth="8" tileheight="8")"),
         "too large"},
        {"CsvShort", mapXml(R"(<data encoding="csv">1,2,3,4,5</data>)"), "expected 6"},
        {"CsvLong", mapXml(R"(<data encoding="csv">1,2,3,4,5,6,7</data>)"), "more tiles"},
        {"CsvWord", mapXml(R"(<data encoding="csv">1,2,x,4,5,6</data>)"), "bad number"},
        {"CsvEmptyEntry", mapXml(R"(<data encoding="csv">1,2,,4,5,6</data>)"), "bad number"},
        {"CsvNegative", mapXml(R"(<data encoding="csv">1,2,-3,4,5,6</data>)"), "bad number"},
        {"CsvOverflow", mapXml(R"(<data encoding="csv">1,2,4294967296,4,5,6</data>)"),
         "bad number"},
        {"CsvEmpty", mapXml(R"(<data encoding="csv"></data>)"), "empty"},
        {"CsvCompressed", mapXml(R"(<data encoding="csv" compression="zlib">1,2,3,4,5,6</data>)"),
         "needs base64"},
        {"XmlTooFew", mapXml("<data><tile gid=\"1\"/><tile/></data>"), "expected 6"},
        {"XmlTooMany", mapXml("<data>" + xmlTiles(7) + "</data>"), "more <tile>"},
        {"XmlBadGid", mapXml("<data><tile gid=\"a\"/><tile/><tile/><tile/><tile/><tile/></data>"),
         "bad gid"},
        {"NoData", mapXml(""), "no <data>"},
        {"Chunks",
         mapXml(
             R"(<data encoding="csv"><chunk x="0" y="0" width="3" height="2">1,2,3,4,5,6</chunk></data>)"),
         "chunked"},
        {"UnknownEncoding", mapXml(R"(<data encoding="hex">00</data>)"), "unknown encoding 'hex'"},
        {"UnknownCompression", mapXml(b64Data(six, "lz4")), "unknown compression 'lz4'"},
        {"Base64Garbage", mapXml(R"(<data encoding="base64">AAAA@@@@</data>)"), "invalid base64"},
        {"Base64Short", mapXml(b64Data(cut(six, 4))), "shorter"},
        {"Base64Long", mapXml(b64Data(le32({1, 2, 3, 4, 5, 6, 7}))), "longer"},
        {"ZlibTruncated", mapXml(b64Data(cut(deflate(six, false), 6), "zlib")), "truncated zlib"},
        {"ZlibNotZlib", mapXml(b64Data(six, "zlib")), "zlib"},
        {"ZlibBomb", mapXml(b64Data(deflate(bomb, false), "zlib")), "larger than the layer"},
        {"ZlibSmall", mapXml(b64Data(deflate(cut(six, 4), false), "zlib")), "smaller"},
        {"GzipTruncated", mapXml(b64Data(cut(deflate(six, true), 10), "gzip")), "truncated gzip"},
        {"GzipBomb", mapXml(b64Data(deflate(bomb, true), "gzip")), "larger than the layer"},
        {"ZstdTruncated", mapXml(b64Data(cut(zstd(six), 3), "zstd")), "zstd"},
        {"ZstdNotZstd", mapXml(b64Data(six, "zstd")), "corrupt zstd"},
        {"ZstdBomb", mapXml(b64Data(zstd(bomb), "zstd")), "larger than the layer"},
        {"ZstdSmall", mapXml(b64Data(zstd(cut(six, 8)), "zstd")), "smaller"},
        {"MissingTileset", mapXml(goodCsv, "", R"(<tileset firstgid="1" source="nothere.tsx"/>)"),
         "tileset 'nothere.tsx': cannot open"},
        {"TilesetWithoutFirstGid",
         mapXml(goodCsv, "", R"(<tileset name="a" tilewidth="8" tileheight="8"/>)"), "no firstgid"},
        {"TilesetZeroFirstGid",
         mapXml(goodCsv, "", R"(<tileset firstgid="0" name="a" tilewidth="8" tileheight="8"/>)"),
         "bad firstgid"},
        {"TilesetSharedFirstGid",
         mapXml(
             goodCsv, "",
             R"(<tileset firstgid="1" name="a" tilewidth="8" tileheight="8"/><tileset firstgid="1" name="b" tilewidth="8" tileheight="8"/>)"),
         "share firstgid 1"},
        {"TilesetBadTileSize",
         mapXml(goodCsv, "", R"(<tileset firstgid="1" name="a" tilewidth="-8" tileheight="8"/>)"),
         "out of range"},
        {"BadIntProperty",
         mapXml(R"(<properties><property name="n" type="int" value="1.5"/></properties>)" +
                goodCsv),
         "bad int value '1.5' of property 'n'"},
        {"BadBoolProperty",
         mapXml(R"(<properties><property name="b" type="bool" value="yes"/></properties>)" +
                goodCsv),
         "bad bool"},
        {"BadFloatProperty",
         mapXml(R"(<properties><property name="f" type="float" value="nan"/></properties>)" +
                goodCsv),
         "bad float"},
        {"UnknownPropertyType",
         mapXml(R"(<properties><property name="q" type="quaternion" value="1"/></properties>)" +
                goodCsv),
         "unknown type 'quaternion'"},
        {"BadOpacity",
         "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\" "
         "tileheight=\"8\">"
         "<layer name=\"a\" opacity=\"half\"><data encoding=\"csv\">1</data></layer></map>",
         "bad opacity"},
    };
}

// ValuesIn copies the cases out of the temporary vector; the name pointers stay valid because they
// point at string literals.
INSTANTIATE_TEST_SUITE_P(Cases, TmxMalformedTest, ::testing::ValuesIn(badMaps()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TmxMapTest, MissingFileNamesTheFile) {
    LogCapture log;
    std::string error;
    EXPECT_FALSE(TmxMap::load(kDir + "no_such_level.tmx", &error));
    // The error text leaves out the path, since the caller knows it; the log line has to name the
    // file.
    EXPECT_EQ(error, "cannot open file");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no_such_level.tmx"), std::string::npos);
}

TEST(TmxMapTest, ExternalTilesetErrorsNameTheTileset) {
    // The source names a file that exists but has a different root element, so the failure comes
    // from its content and not from opening it. The path passed to the loader supplies the
    // directory for that lookup; x.tmx itself is not read, as its text comes from memory.
    std::string xml = mapXml(R"(<data encoding="csv">1,2,3,4,5,6</data>)", "",
                             R"(<tileset firstgid="1" source="tiled_csv.tmx"/>)");
    std::string error;
    LogCapture log;
    EXPECT_FALSE(TmxMap::loadFromMemory(xml, kDir + "x.tmx", &error));
    EXPECT_NE(error.find("'tiled_csv.tmx' has no <tileset> root"), std::string::npos) << error;
}

// Damaged copies of every real fixture: each must be read or refused, never crash or hang.
TEST(TmxMapTest, DamagedFilesNeverCrash) {
    // Keeps the many expected refusals out of the normal log.
    LogCapture log;
    uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned wrap-around. With the fixed seed
    // every run makes the same edits, so a failure can be repeated; adding or reordering calls
    // changes all later damage.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (const char* file : {"tiled_xml.tmx", "tiled_csv.tmx", "tiled_zlib.tmx", "tiled_gzip.tmx",
                             "tiled_zstd.tmx", "tiled_base64.tmx"}) {
        const std::string original = readText(kDir + file);
        // An unreadable fixture comes back empty, and the modulo by the text size below would then
        // divide by zero.
        ASSERT_FALSE(original.empty()) << file;
        for (int round = 0; round < 300; ++round) {
            std::string damaged = original;
            int edits = 1 + next() % 4;
            for (int e = 0; e < edits; ++e) {
                std::size_t at = next() % damaged.size();
                switch (next() % 3) {
                    case 0:
                        damaged[at] = static_cast<char>(next());
                        break;
                    case 1:
                        // Removes 1 to 8 bytes; erase stops at the end of the string when fewer
                        // remain.
                        damaged.erase(at, 1 + next() % 8);
                        break;
                    default:
                        // Truncates but keeps at least one byte, so of the three edits only
                        // erasing can empty the text.
                        damaged.resize(at + 1);
                        break;
                }
                // Leaves at least one byte for the next edit, which takes a modulo by the size.
                if (damaged.empty()) damaged = "<";
            }
            auto map = TmxMap::loadFromMemory(damaged, kDir + file);
            // Refusal is a valid outcome here; only maps that were accepted have to be consistent.
            if (!map) continue;
            for (const TmxLayer& l : map->layers()) {
                ASSERT_GT(l.width(), 0);
                ASSERT_GT(l.height(), 0);
                // Reads the last cell, the one most likely to lie outside storage that is smaller
                // than the stated dimensions. The value doesn't matter.
                l.gidAt(l.width() - 1, l.height() - 1);
            }
        }
    }
}
