/*
 * Converts scenes between their text source and the in-memory node tree, in both directions. For
 * reading, the lexer cuts the text into tokens on demand and the parser descends recursively with
 * one current token, checking keys against the property table as it fills the tree. For writing,
 * writeNode walks a tree and prints each node in the same grammar, using the same table for names
 * and value kinds. The two sides have to agree: quoting and number formatting in the writer follow
 * what the lexer accepts, so a change to one usually needs a change to the other.
 */
#include "engine/assets/scene_source.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/assets/tmx_decode.h"

namespace engine {
namespace {

constexpr int kMaxDepth = kSceneMaxDepth;

struct Token {
    enum Kind { End, Word, Number, String, Open, Close } kind = End;
    std::string text;
    int line = 1;
};

class Lexer {
  public:
    // Only a reference is kept, so the text must outlive the lexer and the parser that holds it.
    explicit Lexer(const std::string& text) : s_(text) {}

    // False with `error` on an unterminated string or a stray character.
    bool next(Token& t, std::string& error) {
        // Skipping comes first so that the token carries the line it starts on, not the line where
        // the previous one ended.
        skipSpaceAndComments();
        t = Token();
        t.line = line_;
        // The kind is still End from the reset above, so the end of input is a success, and asking
        // again gives End again.
        if (i_ >= s_.size()) return true;
        char c = s_[i_];
        if (c == '{' || c == '}') {
            t.kind = c == '{' ? Token::Open : Token::Close;
            t.text = c;
            ++i_;
            return true;
        }
        if (c == '"') return quoted(t, error);
        std::size_t start = i_;
        // A bare run also stops at braces, quotes and '#', so "Sprite{" yields a word and an
        // opening brace without a space between them.
        while (i_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[i_])) &&
               s_[i_] != '{' && s_[i_] != '}' && s_[i_] != '"' && s_[i_] != '#')
            ++i_;
        t.text = s_.substr(start, i_ - start);
        // Only the first character decides: "12px" is a Number token and "x12" a Word. Whether the
        // text really is a number is settled later by Parser::number.
        bool numeric =
            std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
        t.kind = numeric ? Token::Number : Token::Word;
        return true;
    }

  private:
    void skipSpaceAndComments() {
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++i_;
            } else if (c == '#') {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else {
                return;
            }
        }
    }
    bool quoted(Token& t, std::string& error) {
        t.kind = Token::String;
        // The loop starts by stepping over the opening quote. A bare line end breaks out of it and
        // is reported against the line where the string began.
        for (++i_; i_ < s_.size(); ++i_) {
            char c = s_[i_];
            if (c == '"') {
                ++i_;
                return true;
            }
            if (c == '\n') break;
            if (c == '\\' && i_ + 1 < s_.size()) {
                char e = s_[++i_];
                // n and t become control characters and any other escaped character stands for
                // itself, which covers the escaped quote and the doubled backslash.
                t.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            } else {
                t.text += c;
            }
        }
        error = "line " + std::to_string(t.line) + ": unterminated string";
        return false;
    }

    const std::string& s_;
    std::size_t i_ = 0;
    int line_ = 1;
};

class Parser {
  public:
    explicit Parser(const std::string& text) : lex_(text) {}

    bool file(SceneNodeDesc& root) {
        if (!advance()) return false;
        if (tok_.kind != Token::Word) return fail("expected a node type such as Node or Layer");
        if (!node(root, 0) || !advance()) return false;
        // Exactly one root is accepted: a second node or a stray brace after it is an error, while
        // trailing blanks and comments are skipped by the lexer.
        if (tok_.kind != Token::End) return fail("text after the root node");
        return true;
    }
    std::string error;

  private:
    bool fail(const std::string& reason) {
        // The first reason is kept, and the line is that of the current token. The result is
        // always false, so callers can return it directly.
        if (error.empty()) error = "line " + std::to_string(tok_.line) + ": " + reason;
        return false;
    }
    bool advance() { return lex_.next(tok_, error); }

    // Called with the type name as the current token.
    bool node(SceneNodeDesc& n, int depth) {
        // The root has depth 0, so a node at depth 64 passes and one at depth 65 fails. This also
        // bounds the recursion on hostile or broken nesting.
        if (depth > kMaxDepth) return fail("nodes nested too deeply");
        // Counts nodes over the whole tree, not per parent; the 65536th still passes.
        if (++nodes_ > kSceneMaxNodes) return fail("too many nodes");
        if (!sceneTypeFromName(tok_.text, n.type))
            return fail("unknown node type '" + tok_.text + "'");
        if (!advance()) return false;
        if (tok_.kind != Token::Open)
            return fail("expected '{' after " + std::string(sceneTypeName(n.type)));
        for (;;) {
            if (!advance()) return false;
            if (tok_.kind == Token::Close) return true;
            if (tok_.kind == Token::End) return fail("missing '}'");
            if (tok_.kind != Token::Word)
                return fail("expected a property name, got '" + tok_.text + "'");
            SceneNodeType childType;
            // Type names are tried before property names, so children and properties may be mixed
            // freely inside the braces.
            if (sceneTypeFromName(tok_.text, childType)) {
                n.children.emplace_back();
                // The reference to the new child stays valid during the call, since the recursion
                // adds to the child's own list and not to this one.
                if (!node(n.children.back(), depth + 1)) return false;
            } else if (!item(n)) {
                return false;
            }
        }
    }

    bool word(std::string& out, const std::string& key) {
        if (!advance()) return false;
        if (tok_.kind != Token::Word && tok_.kind != Token::String)
            return fail("'" + key + "' needs a name");
        out = tok_.text;
        // Only a quoted "" can be empty here, as a bare word has at least one character.
        return !out.empty() || fail("'" + key + "' is empty");
    }
    bool number(double& out, const std::string& key) {
        if (!advance()) return false;
        if (tok_.kind != Token::Number || !tmx::parseDouble(tok_.text, out))
            return fail("'" + key + "' needs a number, got '" + tok_.text + "'");
        return true;
    }
    bool integer(int64_t& out, const std::string& key, int64_t lo, int64_t hi) {
        double d;
        if (!number(d, key)) return false;
        // Both limits are compared as doubles, which hold every 32-bit integer exactly. With
        // limits 0 and 255, 255 passes, while 2.5 fails because its floor is 2, and 256 is out of
        // range.
        if (d != std::floor(d) || d < lo || d > hi)
            return fail("'" + key + "' needs a whole number from " + std::to_string(lo) + " to " +
                        std::to_string(hi));
        out = static_cast<int64_t>(d);
        return true;
    }

    bool item(SceneNodeDesc& n) {
        // The key is copied because reading the value replaces the current token.
        std::string key = tok_.text;
        if (key == "class" || key == "member") {
            std::string& field = key == "class" ? n.className : n.member;
            // An empty field means not given yet; that works because word refuses empty names.
            if (!field.empty()) return fail("'" + key + "' given twice");
            return word(field, key);
        }
        const ScenePropInfo* info = findSceneProp(key);
        if (!info) return fail("unknown property '" + key + "'");
        // The mask has one bit per node type: Sprite is 2, so its bit is 1 << 2 = 4.
        if (!(info->types & (1u << static_cast<unsigned>(n.type))))
            return fail("'" + key + "' is not a property of " + sceneTypeName(n.type));
        if (n.find(info->id)) return fail("'" + key + "' given twice");
        if (isScenePlacement(info->id)) {
            // Repeats of one key were refused above, so this catches two different placement keys,
            // such as a position together with a percent position. Without it, the result would
            // depend on the order in which the reader applies them.
            for (const SceneValue& other : n.props)
                if (isScenePlacement(other.id))
                    return fail("'" + key + "' and '" + findSceneProp(other.id)->name +
                                "' both place the node");
        }
        SceneValue v;
        v.id = info->id;
        // The value is added only once it has been read in full, so props never holds a
        // half-filled entry.
        if (!value(*info, v)) return false;
        n.props.push_back(std::move(v));
        return true;
    }

    bool value(const ScenePropInfo& info, SceneValue& v) {
        double d[4];
        int64_t c[3];
        switch (info.kind) {
            case ScenePropKind::Pair:
            case ScenePropKind::Quad:
            case ScenePropKind::Float: {
                int n = info.kind == ScenePropKind::Pair   ? 2
                        : info.kind == ScenePropKind::Quad ? 4
                                                           : 1;
                // The kind sets how many numbers follow the key: two for a pair, four for a quad,
                // one for a float. They may stand on separate lines, since line ends are plain
                // space.
                for (int k = 0; k < n; ++k) {
                    if (!number(d[k], info.name)) return false;
                    v.f[k] = static_cast<float>(d[k]);
                    // Files hold single-precision numbers; one too large for them is refused
                    // here as the file reader refuses infinity.
                    if (!std::isfinite(v.f[k]))
                        return fail(std::string("'") + info.name + "' number " + tok_.text +
                                    " is too large (at most about 3.4e38)");
                }
                return true;
            }
            case ScenePropKind::Int:
                return integer(v.i, info.name, INT32_MIN, INT32_MAX);
            case ScenePropKind::Byte:
                return integer(v.i, info.name, 0, 255);
            case ScenePropKind::Bool:
                if (!advance()) return false;
                // Compares the text and not the token kind, so a quoted "true" is accepted too.
                if (tok_.text != "true" && tok_.text != "false")
                    return fail(std::string("'") + info.name + "' needs true or false");
                v.i = tok_.text == "true";
                return true;
            case ScenePropKind::Color:
                for (int64_t& part : c)
                    if (!integer(part, info.name, 0, 255)) return false;
                // Shifts bind tighter than |, so the parts 255 128 0 pack as 0xFF0000 | 0x8000 | 0
                // = 0xFF8000.
                v.i = c[0] << 16 | c[1] << 8 | c[2];
                return true;
            case ScenePropKind::String:
                return word(v.s, info.name);
        }
        return fail("bad property");
    }

    Lexer lex_;
    Token tok_;
    std::size_t nodes_ = 0;
};

std::string number(float f) {
    char buffer[32];
    // Without a format, to_chars writes the shortest digits that identify the float, so 0.1f comes
    // out as 0.1 and not 0.100000001. It ignores the locale, which keeps the decimal point a
    // point.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // Mirrors Lexer::quoted: quotes and backslashes get a backslash in front, and a line end
        // is written as \n because a raw one would end the string with an error. A tab goes out as
        // it is, which the lexer accepts.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + '"';
}

// Names that read as words are written bare, anything else quoted.
std::string name(const std::string& s) {
    // A leading digit would make the lexer read the name as a number, so "2nd" is quoted while
    // "onQuit" stays bare. An empty name is quoted as well.
    bool word = !s.empty() && !std::isdigit(static_cast<unsigned char>(s[0])) && s[0] != '-' &&
                s[0] != '+' && s[0] != '.';
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') word = false;
    return word ? s : quote(s);
}

void writeNode(const SceneNodeDesc& n, int depth, std::string& out) {
    // Two spaces per level: a node at depth 2 starts after four spaces and its properties after
    // six.
    std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
    out += pad + sceneTypeName(n.type) + " {\n";
    if (!n.className.empty()) out += pad + "  class " + name(n.className) + "\n";
    if (!n.member.empty()) out += pad + "  member " + name(n.member) + "\n";
    // Properties keep their order in the list and come before all children, so source that mixed
    // the two is written back in a tidier order. Each id must be in the property table, as its
    // name and kind come from there.
    for (const SceneValue& v : n.props) {
        const ScenePropInfo* info = findSceneProp(v.id);
        out += pad + "  " + info->name;
        switch (info->kind) {
            case ScenePropKind::Pair:
                out += " " + number(v.f[0]) + " " + number(v.f[1]);
                break;
            case ScenePropKind::Quad:
                for (float f : v.f) out += " " + number(f);
                break;
            case ScenePropKind::Float:
                out += " " + number(v.f[0]);
                break;
            case ScenePropKind::Int:
            case ScenePropKind::Byte:
                out += " " + std::to_string(v.i);
                break;
            case ScenePropKind::Bool:
                out += v.i ? " true" : " false";
                break;
            case ScenePropKind::Color:
                // Undoes the packing done when parsing: 0xFF8000 is written as 255 128 0.
                out += " " + std::to_string((v.i >> 16) & 255) + " " +
                       std::to_string((v.i >> 8) & 255) + " " + std::to_string(v.i & 255);
                break;
            case ScenePropKind::String:
                // Selectors and node names go out bare when they read as words; texts, fonts and
                // picture files are always quoted.
                out += " " + (v.id == SceneProp::Selector || v.id == SceneProp::Name ? name(v.s)
                                                                                     : quote(v.s));
                break;
        }
        out += "\n";
    }
    for (const SceneNodeDesc& c : n.children) writeNode(c, depth + 1, out);
    out += pad + "}\n";
}

}  // namespace

bool parseSceneSource(const std::string& text, SceneNodeDesc& root, std::string& error) {
    Parser parser(text);
    SceneNodeDesc n;
    // Parsing fills a local tree, so on failure the caller's root keeps its old content and only
    // error changes.
    if (!parser.file(n)) {
        error = parser.error;
        return false;
    }
    root = std::move(n);
    return true;
}

std::string sceneToSource(const SceneNodeDesc& root) {
    std::string out;
    // Starts at depth 0, so the root's line has no indent and the text ends with its closing brace
    // and a line end.
    writeNode(root, 0, out);
    return out;
}

}  // namespace engine
