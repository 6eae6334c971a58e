#include "host_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hosttest {
namespace {

std::string quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class Parser {
  public:
    explicit Parser(const std::string& text) : s_(text) {}

    bool value(Json& out) {
        skip();
        if (i_ >= s_.size()) return fail("unexpected end");
        char c = s_[i_];
        if (c == '{') return object(out);
        if (c == '[') return array(out);
        if (c == '"') {
            out.type = Json::Type::String;
            return string(out.text);
        }
        if (s_.compare(i_, 4, "true") == 0) return literal(out, 4, true);
        if (s_.compare(i_, 5, "false") == 0) return literal(out, 5, false);
        if (s_.compare(i_, 4, "null") == 0) {
            i_ += 4;
            return true;
        }
        return number(out);
    }
    bool atEnd() {
        skip();
        return i_ == s_.size();
    }
    std::string error;

  private:
    bool fail(const std::string& why) {
        error = why + " at " + std::to_string(i_);
        return false;
    }
    void skip() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t')) ++i_;
    }
    bool literal(Json& out, std::size_t length, bool b) {
        out.type = Json::Type::Bool;
        out.boolean = b;
        i_ += length;
        return true;
    }
    bool number(Json& out) {
        const char* begin = s_.c_str() + i_;
        char* end = nullptr;
        out.number = std::strtod(begin, &end);
        if (end == begin) return fail("not a value");
        out.type = Json::Type::Number;
        i_ += static_cast<std::size_t>(end - begin);
        return true;
    }
    bool string(std::string& out) {
        ++i_;
        while (i_ < s_.size() && s_[i_] != '"') {
            unsigned char c = static_cast<unsigned char>(s_[i_]);
            if (c < 0x20) return fail("raw control character in string");
            if (c != '\\') {
                out += s_[i_++];
                continue;
            }
            if (++i_ >= s_.size()) return fail("cut escape");
            char e = s_[i_++];
            if (e == 'n')
                out += '\n';
            else if (e == 't')
                out += '\t';
            else if (e == 'u')
                out += "?", i_ += 4;  // the tests never look inside escapes
            else
                out += e;
        }
        if (i_ >= s_.size()) return fail("unterminated string");
        ++i_;
        return true;
    }
    bool array(Json& out) {
        out.type = Json::Type::Array;
        ++i_;
        skip();
        if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
        while (true) {
            out.items.emplace_back();
            if (!value(out.items.back())) return false;
            skip();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
            return fail("expected , or ]");
        }
    }
    bool object(Json& out) {
        out.type = Json::Type::Object;
        ++i_;
        skip();
        if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
        while (true) {
            skip();
            std::string key;
            if (i_ >= s_.size() || s_[i_] != '"' || !string(key)) return fail("expected a key");
            skip();
            if (i_ >= s_.size() || s_[i_] != ':') return fail("expected :");
            ++i_;
            if (!value(out.fields[key])) return false;
            skip();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
            return fail("expected , or }");
        }
    }

    const std::string& s_;
    std::size_t i_ = 0;
};

void collectDrawn(const Json& node, std::vector<DrawnNode>& out) {
    if (!node["visible"].boolean) return;
    const Json& rect = node["rect"];
    if (rect.items.size() == 4) {
        out.push_back({&node, rect.items[0].number + rect.items[2].number / 2,
                       rect.items[1].number + rect.items[3].number / 2});
    }
    for (const Json& child : node["children"].items) collectDrawn(child, out);
}

}  // namespace

const Json& Json::operator[](const std::string& key) const {
    static const Json none;
    auto it = fields.find(key);
    return it == fields.end() ? none : it->second;
}

bool parseJson(const std::string& text, Json& out, std::string& error) {
    Parser parser(text);
    if (!parser.value(out)) {
        error = parser.error;
        return false;
    }
    if (!parser.atEnd()) {
        error = "text after the value";
        return false;
    }
    return true;
}

std::vector<DrawnNode> drawnNodes(const Json& tree) {
    std::vector<DrawnNode> out;
    collectDrawn(tree, out);
    return out;
}

std::vector<Json> treeLines(const std::string& out, std::vector<std::string>* others) {
    std::vector<Json> trees;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        Json tree;
        std::string error = "not a tree";
        if (!line.empty() && line[0] == '{' && parseJson(line, tree, error)) {
            trees.push_back(std::move(tree));
        } else if (others) {
            others->push_back(error + ": " + line.substr(0, 200));
        }
    }
    return trees;
}

namespace {
void collectAll(const Json& node, std::vector<const Json*>& out) {
    out.push_back(&node);
    for (const Json& child : node["children"].items) collectAll(child, out);
}
}  // namespace

std::vector<const Json*> allNodes(const Json& tree) {
    std::vector<const Json*> out;
    collectAll(tree, out);
    return out;
}

const Json* nodeByTag(const Json& tree, int tag) {
    for (const Json* n : allNodes(tree))
        if ((*n)["tag"].number == tag) return n;
    return nullptr;
}

bool drawsInfo(const Json& tree, const std::string& infoPart) {
    for (const DrawnNode& n : drawnNodes(tree))
        if ((*n.node)["info"].text.find(infoPart) != std::string::npos) return true;
    return false;
}

std::string freshDir(const std::string& name) {
    const char* base = std::getenv("TEST_TMPDIR");
    std::filesystem::path dir = std::filesystem::path(base ? base : "/tmp") /
                                ("candy-host-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

RunResult runInShell(const std::string& prefix, const std::vector<std::string>& args,
                     const std::string& dir) {
    std::string command = prefix + " " + quote(std::string(CANDY_BINARY_DIR) + "/desktop/candy");
    for (const std::string& arg : args) command += " " + quote(arg);
    command += " >" + quote(dir + "/out") + " 2>" + quote(dir + "/err") + " </dev/null";
    RunResult result;
    int status = std::system(command.c_str());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(dir + "/out");
    result.err = readFile(dir + "/err");
    return result;
}

RunResult runCandyScript(const std::string& name, const std::string& script,
                         const std::vector<std::string>& args, const std::string& prefix) {
    const std::string dir = freshDir(name);
    writeFile(dir + "/script.txt", script);
    std::vector<std::string> all = {"--resources", CANDY_RESOURCES, "--offscreen"};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--script", dir + "/script.txt"});
    return runInShell(prefix, all, dir);
}

RunResult runCandy(const std::vector<std::string>& args) {
    static int counter = 0;
    return runInShell("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", args,
                      freshDir("run-" + std::to_string(++counter)));
}

}  // namespace hosttest
