// scenec: writes scene files (.ccbi) from their text source, and shows a scene
// file as source again so compiled content stays reviewable.
//
//   scenec SOURCE.scene OUTPUT.ccbi   compile (the output is written only when the source is valid)
//   scenec --dump FILE.ccbi           print the source of a compiled file
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/scene_format.h"
#include "engine/assets/scene_source.h"

namespace {

bool readAll(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // A folder opens, and its first read fails with an exception rather than a bad stream.
    try {
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return false;
    }
    return !in.bad();
}

int usage() {
    std::fprintf(stderr,
                 "usage: scenec SOURCE.scene OUTPUT.ccbi\n       scenec --dump FILE.ccbi\n");
    return 2;
}

int dump(const char* path) {
    std::string bytes, error;
    engine::SceneNodeDesc root;
    if (!readAll(path, bytes)) {
        std::fprintf(stderr, "scenec: cannot read %s\n", path);
        return 1;
    }
    if (!engine::decodeScene(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), root,
                             error)) {
        std::fprintf(stderr, "scenec: %s: %s\n", path, error.c_str());
        return 1;
    }
    std::cout << engine::sceneToSource(root);
    return 0;
}

int compile(const char* source, const char* output) {
    std::string text, error;
    engine::SceneNodeDesc root;
    if (!readAll(source, text)) {
        std::fprintf(stderr, "scenec: cannot read %s\n", source);
        return 1;
    }
    if (!engine::parseSceneSource(text, root, error)) {
        std::fprintf(stderr, "scenec: %s: %s\n", source, error.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes = engine::encodeScene(root);
    // Written beside the target and renamed, so a failed write never leaves half a file.
    std::string temp = std::string(output) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "scenec: cannot write %s\n", temp.c_str());
            std::remove(temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), output) != 0) {
        std::fprintf(stderr, "scenec: cannot write %s\n", output);
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--dump") == 0) return dump(argv[2]);
    if (argc == 3 && argv[1][0] != '-') return compile(argv[1], argv[2]);
    return usage();
}
