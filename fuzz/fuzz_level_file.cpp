// The level-file check the game and candy-sim make before building a board: any file is
// refused with a reason or gives a board whose candies lie on board cells only.
#include <cstdlib>

#include "Classes/LevelFile.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzing::quietLog();
    if (size < 1) return 0;
    // The first byte picks the first candy gid, as the level tables do (28 and up).
    int firstGid = 20 + data[0] % 16;
    const std::string path = fuzzing::scratchDir() + "/level.tmx";
    fuzzing::writeFile(path, data + 1, size - 1);
    temko::LevelFile level;
    std::string reason;
    if (!temko::readLevelFile(path, firstGid, &level, &reason)) {
        if (reason.empty()) std::abort();
        return 0;
    }
    int cells = 0;
    for (int x = 0; x < temko::kBoardSize; ++x) {
        for (int y = 0; y < temko::kBoardSize; ++y) {
            int mask = level.mask[x][y];
            if (mask != 0 && mask != 1) std::abort();
            cells += mask;
            if (!mask && level.candies[x][y] != 0) std::abort();
        }
    }
    if (cells == 0) std::abort();  // a file without a board cell is refused
    return 0;
}
