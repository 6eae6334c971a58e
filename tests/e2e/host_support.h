// Helpers for tests that run the built `candy` binary: running it with
// arguments or a script, and reading the node tree lines it prints.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hosttest {

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs build/desktop/candy with `args` (headless SDL drivers) and waits for it.
RunResult runCandy(const std::vector<std::string>& args);
// Runs build/desktop/candy with `args` behind a shell `prefix` (environment settings or a
// wrapper command), keeping its output in `dir`, and waits for it.
RunResult runInShell(const std::string& prefix, const std::vector<std::string>& args,
                     const std::string& dir);

// The shell prefix of a headless run: SDL's offscreen video and dummy audio drivers.
inline constexpr const char* kHeadless = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";

// Runs build/desktop/candy offscreen with the built resources on `script`, written into the
// fresh folder `name` (which keeps the run's output too): `--resources DIR --offscreen`, then
// `args`, then `--script FILE`, behind the shell `prefix`.
RunResult runCandyScript(const std::string& name, const std::string& script,
                         const std::vector<std::string>& args,
                         const std::string& prefix = kHeadless);

// A fresh empty folder under the test temp dir, named after `name`.
std::string freshDir(const std::string& name);
void writeFile(const std::string& path, const std::string& text);
std::string readFile(const std::string& path);

// Enough JSON for the tree lines: objects, arrays, strings, numbers, booleans.
struct Json {
    enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    const Json& operator[](const std::string& key) const;
    bool has(const std::string& key) const { return fields.count(key) > 0; }
};

// Parses one JSON value; false (with `error`) when the text is not exactly one value.
bool parseJson(const std::string& text, Json& out, std::string& error);

// A node of the tree that is drawn (it and every ancestor visible), depth first.
struct DrawnNode {
    const Json* node;
    double centerX, centerY;
};
std::vector<DrawnNode> drawnNodes(const Json& tree);

// The node trees among the lines of a run's standard output, in order. Every other line
// (one that is not a tree, or does not parse) goes to `others` when given, with the reason.
std::vector<Json> treeLines(const std::string& out, std::vector<std::string>* others = nullptr);
// Every node of a tree, drawn or not, depth first.
std::vector<const Json*> allNodes(const Json& tree);
// The first node with `tag`, depth first; null when none has it.
const Json* nodeByTag(const Json& tree, int tag);
// Whether a drawn node's info (its picture, text or number) contains `infoPart`.
bool drawsInfo(const Json& tree, const std::string& infoPart);

}  // namespace hosttest
