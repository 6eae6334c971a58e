/*
 * Turns a tree of scene nodes into a compact byte file and back. Encoding first gathers the
 * distinct strings into a table, then writes the header, the table and the nodes, each parent
 * before its children, with strings given as table indexes. Decoding reads in the same order and
 * checks each count, reference and value before using it. Both directions look up the property
 * table to learn how a value is stored, so a change to that table or to one direction must be
 * matched in the other.
 */
#include "engine/assets/scene_format.h"

#include <cmath>
#include <cstring>
#include <map>

namespace engine {
namespace {

constexpr uint8_t kMagic[4] = {'T', 'S', 'C', 'N'};
// decodeScene accepts exactly this number, so any change to the byte layout needs a new one;
// otherwise existing files would be misread.
constexpr uint8_t kVersion = 1;
constexpr int kMaxDepth = kSceneMaxDepth;
constexpr std::size_t kMaxNodes = kSceneMaxNodes;

// One bit per node type, so that a property can list the types it is allowed on in a single mask.
constexpr uint32_t bit(SceneNodeType t) { return 1u << static_cast<unsigned>(t); }
// Six bits for the six node types. A seventh type needs another bit here, a name in kTypeNames and
// a higher bound in the two name functions and in Reader::node.
constexpr uint32_t kAll = 0x3f;
constexpr uint32_t kSpriteLike = bit(SceneNodeType::Sprite) | bit(SceneNodeType::Label);
constexpr uint32_t kItem = bit(SceneNodeType::MenuItemImage);

// Indexed by the enum's value, so the order must follow SceneNodeType.
const char* const kTypeNames[] = {"Node", "Layer", "Sprite", "Label", "Menu", "MenuItemImage"};

// --- writing ---

class Writer {
  public:
    std::vector<uint8_t> bytes;

    void byte(uint8_t v) { bytes.push_back(v); }
    // Writes seven bits per byte, lowest first, with the top bit set when more follow: 300 becomes
    // AC 02. The do loop makes 0 take one byte rather than none.
    void varint(uint64_t v) {
        do {
            uint8_t b = v & 0x7f;
            v >>= 7;
            byte(v ? b | 0x80 : b);
        } while (v);
    }
    // Sends the bit pattern lowest byte first whatever the machine's own order: 1.0 is 00 00 80
    // 3F.
    void f32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        for (int s = 0; s < 32; s += 8) byte(static_cast<uint8_t>(u >> s));
    }
};

void collectStrings(const SceneNodeDesc& n, std::map<std::string, uint32_t>& index,
                    std::vector<std::string>& order) {
    auto add = [&](const std::string& s) {
        // emplace inserts only a string not seen before, and its index is the length of order at
        // that moment, so index and position in the table always agree.
        if (index.emplace(s, static_cast<uint32_t>(order.size())).second) order.push_back(s);
    };
    if (!n.className.empty()) add(n.className);
    if (!n.member.empty()) add(n.member);
    for (const SceneValue& v : n.props)
        if (findSceneProp(v.id)->kind == ScenePropKind::String) add(v.s);
    for (const SceneNodeDesc& c : n.children) collectStrings(c, index, order);
}

// Reader::node reads these fields in the same order. Each property id must be in the table, since
// the kind found there decides which bytes follow.
void writeNode(Writer& w, const SceneNodeDesc& n, const std::map<std::string, uint32_t>& index) {
    // 0 stands for no name, so real indexes are shifted up by one: the first string is written as
    // 1.
    auto ref = [&](const std::string& s) { return s.empty() ? 0 : index.at(s) + 1; };
    w.byte(static_cast<uint8_t>(n.type));
    w.varint(ref(n.className));
    w.varint(ref(n.member));
    w.varint(n.props.size());
    for (const SceneValue& v : n.props) {
        w.byte(static_cast<uint8_t>(v.id));
        switch (findSceneProp(v.id)->kind) {
            case ScenePropKind::Pair:
                w.f32(v.f[0]), w.f32(v.f[1]);
                break;
            case ScenePropKind::Quad:
                for (float f : v.f) w.f32(f);
                break;
            case ScenePropKind::Float:
                w.f32(v.f[0]);
                break;
            case ScenePropKind::Int:
                // Folds the sign into the lowest bit so that small negative numbers stay short: 0,
                // -1, 1, -2 become 0, 1, 2, 3.
                w.varint((uint64_t(v.i) << 1) ^ uint64_t(v.i >> 63));
                break;
            case ScenePropKind::Bool:
            case ScenePropKind::Byte:
                w.byte(static_cast<uint8_t>(v.i));
                break;
            case ScenePropKind::Color:
                w.byte(static_cast<uint8_t>(v.i >> 16)), w.byte(static_cast<uint8_t>(v.i >> 8));
                w.byte(static_cast<uint8_t>(v.i));
                break;
            case ScenePropKind::String:
                // Written without the shift by one, because a string property always has a value;
                // stringRef reads it with optional set to false. An empty string here would be
                // refused on reading.
                w.varint(index.at(v.s));
                break;
        }
    }
    w.varint(n.children.size());
    for (const SceneNodeDesc& c : n.children) writeNode(w, c, index);
}

// --- reading ---

class Reader {
  public:
    // Only points into the caller's bytes, which must stay in place while reading; strings are
    // copied out.
    Reader(const uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}

    // Keeps the first reason, which is the closest to the cause, and returns false so that callers
    // can fail in one statement.
    bool fail(std::string reason) {
        if (error.empty()) error = std::move(reason);
        return false;
    }
    bool truncated() { return fail("truncated file"); }
    bool atEnd() const { return p_ == end_; }
    std::size_t remaining() const { return static_cast<std::size_t>(end_ - p_); }

    bool byte(uint8_t& v) {
        if (p_ == end_) return truncated();
        v = *p_++;
        return true;
    }
    bool varint(uint64_t& v) {
        v = 0;
        // Shifts run from 0 to 63 in steps of 7, so a number may take at most ten bytes; one that
        // still continues after that is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b;
            if (!byte(b)) return false;
            v |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return fail("bad number");
    }
    bool f32(float& v) {
        if (remaining() < 4) return truncated();
        uint32_t u =
            uint32_t(p_[0]) | uint32_t(p_[1]) << 8 | uint32_t(p_[2]) << 16 | uint32_t(p_[3]) << 24;
        p_ += 4;
        std::memcpy(&v, &u, 4);
        return std::isfinite(v) ? true : fail("a number is infinite or not a number");
    }
    bool bytes(std::size_t n, std::string& out) {
        if (remaining() < n) return truncated();
        out.assign(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return true;
    }

    bool strings();
    // A reference into the string table; an empty string is refused, as the text source
    // refuses an empty name or value. `key` names the field in the reason.
    bool stringRef(std::string& out, bool optional, const char* key);
    bool node(SceneNodeDesc& n, int depth);
    bool value(SceneNodeDesc& n, SceneValue& v);

    std::string error;

  private:
    const uint8_t* p_;
    const uint8_t* end_;
    std::vector<std::string> strings_;
    std::size_t nodes_ = 0;
};

bool Reader::strings() {
    uint64_t count = 0;
    if (!varint(count)) return false;
    if (count > remaining()) return truncated();  // every string takes at least a byte
    strings_.resize(count);
    for (std::string& s : strings_) {
        uint64_t length;
        if (!varint(length)) return false;
        // Compared while still 64 bits wide, because bytes() takes a size_t, which can be
        // narrower.
        if (length > remaining()) return truncated();
        if (!bytes(length, s)) return false;
    }
    return true;
}

bool Reader::stringRef(std::string& out, bool optional, const char* key) {
    uint64_t i;
    if (!varint(i)) return false;
    // An optional reference of 0 leaves out as it was, and 3 means entry 2. For a required one, 3
    // means entry 3.
    if (optional) {
        if (i == 0) return true;
        --i;
    }
    if (i >= strings_.size()) return fail("bad string reference");
    out = strings_[i];
    return !out.empty() || fail(std::string("'") + key + "' is empty");
}

// Reads one property into v, which is already an element of n.props. n.type must be set by then,
// because it decides which properties are allowed.
bool Reader::value(SceneNodeDesc& n, SceneValue& v) {
    uint8_t id = 0;
    if (!byte(id)) return false;
    const ScenePropInfo* info = findSceneProp(static_cast<SceneProp>(id));
    if (!info) return fail("unknown property id " + std::to_string(id));
    // Refuses, for example, a font on a Sprite, since that row's mask holds only the Label bit.
    if (!(info->types & bit(n.type)))
        return fail(std::string("property '") + info->name + "' on a " + sceneTypeName(n.type));
    if (n.find(info->id)) return fail(std::string("property '") + info->name + "' given twice");
    // A node may have only one of the three placing properties, so that its position does not
    // depend on which is applied last.
    if (isScenePlacement(info->id)) {
        for (const SceneValue& other : n.props) {
            if (&other == &v) break;  // the values after this one are not read yet
            if (isScenePlacement(other.id))
                return fail(std::string("'") + info->name + "' and '" +
                            findSceneProp(other.id)->name + "' both place the node");
        }
    }
    // Set only now, because find() above scans the whole list, v included; set earlier, each
    // property would look as if given twice.
    v.id = info->id;
    uint8_t b[3] = {0, 0, 0};
    uint64_t u = 0;
    switch (info->kind) {
        case ScenePropKind::Pair:
            return f32(v.f[0]) && f32(v.f[1]);
        case ScenePropKind::Quad:
            return f32(v.f[0]) && f32(v.f[1]) && f32(v.f[2]) && f32(v.f[3]);
        case ScenePropKind::Float:
            return f32(v.f[0]);
        case ScenePropKind::Int:
            if (!varint(u)) return false;
            // Undoes the sign folding of writeNode: 3 gives 1 ^ -1, which is -2.
            v.i = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
            if (v.i < INT32_MIN || v.i > INT32_MAX) return fail("number out of range");
            return true;
        case ScenePropKind::Bool:
            if (!byte(b[0])) return false;
            if (b[0] > 1) return fail("bad flag");
            v.i = b[0];
            return true;
        case ScenePropKind::Byte:
            if (!byte(b[0])) return false;
            v.i = b[0];
            return true;
        case ScenePropKind::Color:
            if (!byte(b[0]) || !byte(b[1]) || !byte(b[2])) return false;
            v.i = int64_t(b[0]) << 16 | int64_t(b[1]) << 8 | b[2];
            return true;
        case ScenePropKind::String:
            return stringRef(v.s, false, info->name);
    }
    return fail("bad property");
}

bool Reader::node(SceneNodeDesc& n, int depth) {
    // The root is at depth 0 and kMaxDepth itself is still allowed. The limit bounds the
    // recursion, and with it the stack a file can use.
    if (depth > kMaxDepth) return fail("nodes nested too deeply");
    // Counts over the whole tree, not per parent.
    if (++nodes_ > kMaxNodes) return fail("too many nodes");
    uint8_t type = 0;
    if (!byte(type)) return false;
    // Checked before the cast, so n.type only ever holds a known type.
    if (type > static_cast<uint8_t>(SceneNodeType::MenuItemImage))
        return fail("unknown node type " + std::to_string(type));
    n.type = static_cast<SceneNodeType>(type);
    uint64_t count = 0;
    if (!stringRef(n.className, true, "class") || !stringRef(n.member, true, "member") ||
        !varint(count))
        return false;
    // Each property takes at least one byte, so a larger count cannot be true. Testing before the
    // resize keeps a damaged count from asking for a huge amount of memory.
    if (count > remaining()) return truncated();
    // Sized once before any value is read, so elements do not move while value() compares their
    // addresses.
    n.props.resize(count);
    for (SceneValue& v : n.props)
        if (!value(n, v)) return false;
    if (!varint(count)) return false;
    if (count > remaining() / 4) return truncated();  // a node takes at least four bytes
    n.children.resize(count);
    for (SceneNodeDesc& c : n.children)
        if (!node(c, depth + 1)) return false;
    return true;
}

}  // namespace

// One row per property: id, name in text, how the value is stored, and the node types that may
// have it. Changing a row's kind changes the file layout. The table is built on first use and
// never altered, so pointers to its rows stay valid.
const std::vector<ScenePropInfo>& scenePropTable() {
    using K = ScenePropKind;
    using P = SceneProp;
    static const std::vector<ScenePropInfo> table = {
        {P::Position, "position", K::Pair, kAll},
        {P::PositionPercent, "positionPercent", K::Pair, kAll},
        {P::Anchor, "anchor", K::Pair, kAll},
        {P::Scale, "scale", K::Pair, kAll},
        {P::ContentSize, "contentSize", K::Pair, kAll},
        {P::Rotation, "rotation", K::Float, kAll},
        {P::Tag, "tag", K::Int, kAll},
        {P::ZOrder, "z", K::Int, kAll},
        {P::Visible, "visible", K::Bool, kAll},
        {P::Opacity, "opacity", K::Byte, kAll},
        {P::Color, "color", K::Color, kAll},
        {P::Name, "name", K::String, kAll},
        {P::Picture, "picture", K::String, bit(SceneNodeType::Sprite)},
        {P::TextureRect, "rect", K::Quad, bit(SceneNodeType::Sprite)},
        {P::Flip, "flip", K::Byte, kSpriteLike},
        {P::Text, "text", K::String, bit(SceneNodeType::Label)},
        {P::Font, "font", K::String, bit(SceneNodeType::Label)},
        {P::FontSize, "fontSize", K::Float, bit(SceneNodeType::Label)},
        {P::Normal, "normal", K::String, kItem},
        {P::Pressed, "pressed", K::String, kItem},
        {P::Disabled, "disabled", K::String, kItem},
        {P::Selector, "selector", K::String, kItem},
        {P::Enabled, "enabled", K::Bool, kItem | bit(SceneNodeType::Menu)},
        {P::DesignPosition, "designPosition", K::Pair, kAll},
    };
    return table;
}

bool isScenePlacement(SceneProp id) {
    return id == SceneProp::Position || id == SceneProp::PositionPercent ||
           id == SceneProp::DesignPosition;
}

// Null for an id that is not in the table, which is how the reader recognises an unknown property
// in a file.
const ScenePropInfo* findSceneProp(SceneProp id) {
    for (const ScenePropInfo& p : scenePropTable())
        if (p.id == id) return &p;
    return nullptr;
}

const ScenePropInfo* findSceneProp(const std::string& name) {
    for (const ScenePropInfo& p : scenePropTable())
        if (name == p.name) return &p;
    return nullptr;
}

const char* sceneTypeName(SceneNodeType type) {
    auto i = static_cast<unsigned>(type);
    return i < 6 ? kTypeNames[i] : "?";
}

// Leaves type unchanged when the name is unknown.
bool sceneTypeFromName(const std::string& name, SceneNodeType& type) {
    for (unsigned i = 0; i < 6; ++i) {
        if (name == kTypeNames[i]) {
            type = static_cast<SceneNodeType>(i);
            return true;
        }
    }
    return false;
}

// The pointer leads into props and is good only until that list changes.
const SceneValue* SceneNodeDesc::find(SceneProp id) const {
    for (const SceneValue& v : props)
        if (v.id == id) return &v;
    return nullptr;
}

// Needs two passes, because the string table comes before the nodes that refer to it.
std::vector<uint8_t> encodeScene(const SceneNodeDesc& root) {
    std::map<std::string, uint32_t> index;
    std::vector<std::string> order;
    collectStrings(root, index, order);
    Writer w;
    for (uint8_t m : kMagic) w.byte(m);
    w.byte(kVersion);
    w.varint(order.size());
    for (const std::string& s : order) {
        w.varint(s.size());
        w.bytes.insert(w.bytes.end(), s.begin(), s.end());
    }
    writeNode(w, root, index);
    return w.bytes;
}

bool decodeScene(const uint8_t* data, std::size_t size, SceneNodeDesc& root, std::string& error) {
    if (size < 5 || std::memcmp(data, kMagic, 4) != 0) {
        // Fewer than five bytes that match the start of the magic count as a cut-off scene file:
        // "TS" is truncated, while "AB" or an empty input is not a scene file.
        error = size < 5 && size > 0 && std::memcmp(data, kMagic, size < 4 ? size : 4) == 0
                    ? "truncated file"
                    : "not a scene file";
        return false;
    }
    if (data[4] != kVersion) {
        error = "unsupported scene file version " + std::to_string(data[4]);
        return false;
    }
    Reader r(data + 5, size - 5);
    // Decoded into a local tree, so root stays untouched unless the whole file is good.
    SceneNodeDesc n;
    if (!r.strings() || !r.node(n, 0)) {
        error = r.error;
        return false;
    }
    // Leftover bytes mean that the counts and the data disagree, so the file is refused even
    // though the tree itself was read.
    if (!r.atEnd()) {
        error = "unexpected bytes after the node tree";
        return false;
    }
    root = std::move(n);
    return true;
}

}  // namespace engine
