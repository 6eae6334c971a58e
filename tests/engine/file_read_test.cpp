// The one whole-file reader every loader uses, and the check before a path goes to a library
// that opens files itself: anything but a regular file is refused at once, never waited on.
#include "engine/platform/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/font_cache.h"
#include "engine/platform/analytics.h"
#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

// Builds a scratch folder holding each kind of path the reader can meet: a short file, an empty
// one, a folder and a named pipe. The process id in its name keeps test processes running side by
// side out of each other's files.
class FileReadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("file_read_test_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, since mkfifo fails when
        // the name already exists.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "folder");
        std::ofstream(dir_ / "small.txt") << "four";
        // Opening the stream is enough to create the file, and the temporary closes it at once
        // with nothing written.
        std::ofstream(dir_ / "empty.txt");
        // A named pipe nobody writes to: a blocking open of it would never return.
        ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string at(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(FileReadTest, ReadsRegularFilesAndRefusesEverythingElse) {
    struct Case {
        const char* name;
        std::size_t limit;
        const char* error;  // empty: read
        const char* content;
    };
    // The limit is inclusive: the four bytes of small.txt pass with a limit of 4 and are refused
    // with 3.
    const Case cases[] = {
        {"small.txt", 100, "", "four"},
        {"empty.txt", 100, "", ""},
        {"small.txt", 4, "", "four"},
        {"small.txt", 3, "file is too large", ""},
        {"missing.txt", 100, "cannot open file", ""},
        {"folder", 100, "not a regular file (a folder)", ""},
        {"pipe", 100, "not a regular file", ""},
    };
    for (const Case& c : cases) {
        std::string text, error;
        std::vector<uint8_t> bytes;
        std::string bytesError;
        bool read = engine::readWholeFile(at(c.name), c.limit, text, error);
        // The text and byte overloads get separate error strings, so each has to report the reason
        // by itself.
        bool readBytes = engine::readWholeFile(at(c.name), c.limit, bytes, bytesError);
        EXPECT_EQ(read, *c.error == '\0') << c.name;
        EXPECT_EQ(readBytes, read) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(bytesError, c.error) << c.name;
        if (read) {
            EXPECT_EQ(text, c.content) << c.name;
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.content) << c.name;
        }
        // The check takes no limit, so small.txt with limit 3 still passes it although reading
        // refused the file for its size.
        std::string checkError;
        EXPECT_EQ(engine::isRegularFile(at(c.name), checkError),
                  *c.error == '\0' || std::string(c.error) == "file is too large")
            << c.name;
    }
}

TEST_F(FileReadTest, PicturesAndFontsThatAreNamedPipesAreRefused) {
    std::string error;
    EXPECT_EQ(engine::Texture::decodeFile(at("pipe"), &error), nullptr);
    EXPECT_EQ(error, "not a regular file");
    // The same error string is passed again, so the new reason must replace the one left by the
    // pipe.
    EXPECT_EQ(engine::Texture::decodeFile(at("missing.png"), &error), nullptr);
    EXPECT_EQ(error, "no such file");
    engine::FontCache fonts;
    EXPECT_EQ(fonts.get(at("pipe"), 0, 20), nullptr);
}

TEST_F(FileReadTest, AnalyticsLogThatIsANamedPipeIsSkippedAndTheEventsKept) {
    engine::Analytics analytics(at("pipe"));
    analytics.event("level_start");
    analytics.event("level_end");
    // Stops the test here if an event was lost, because back() on an empty list is undefined.
    ASSERT_EQ(analytics.events().size(), 2u);
    EXPECT_EQ(analytics.events().back().detail, "level_end");
    engine::Analytics file(at("events.log"));
    file.event("level_start");
    // The second Analytics object is still alive here, so the line has to reach the file during
    // event, not at destruction.
    std::ifstream in(at("events.log"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("level_start"), std::string::npos) << line;
}

}  // namespace
