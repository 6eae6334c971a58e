// The scene text source that scenec compiles: any text is refused with a line and a reason,
// or gives a tree the file reader takes back exactly, and whose own source gives it again.
#include <cstdlib>

#include "engine/assets/scene_source.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::SceneNodeDesc root;
    std::string error;
    if (!engine::parseSceneSource(text, root, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();  // a mistake names its line
        return 0;
    }
    const std::vector<uint8_t> file = engine::encodeScene(root);
    engine::SceneNodeDesc decoded, again;
    if (!engine::decodeScene(file.data(), file.size(), decoded, error)) std::abort();
    if (engine::encodeScene(decoded) != file) std::abort();
    if (!engine::parseSceneSource(engine::sceneToSource(root), again, error)) std::abort();
    if (engine::encodeScene(again) != file) std::abort();
    return 0;
}
