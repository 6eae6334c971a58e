// The particle generator's command line: an option is never taken for the output folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

TEST(Fxgen, OptionsAreNotTakenForTheFolderAndWriteNothing) {
    const fs::path dir = fs::path(CANDY_BINARY_DIR) / "test-scratch" / "fxgen-options";
    const std::string tool = std::string(CANDY_BINARY_DIR) + "/tools/fxgen/candy-fxgen";
    const std::pair<const char*, int> cases[] = {{"--help", 0}, {"-h", 0}, {"--bogus", 2}};
    for (const auto& [option, status] : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        int raw = std::system(
            ("cd '" + dir.string() + "' && '" + tool + "' " + option + " >out.txt 2>err.txt")
                .c_str());
        ASSERT_TRUE(raw != -1 && WIFEXITED(raw)) << option;
        EXPECT_EQ(WEXITSTATUS(raw), status) << option;
        // The usage, on standard output when asked for, else on standard error.
        const fs::path usage = dir / (status == 0 ? "out.txt" : "err.txt");
        EXPECT_GT(fs::file_size(usage), 0u) << option;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
            << option << " wrote files";
    }
    fs::remove_all(dir);
}

}  // namespace
