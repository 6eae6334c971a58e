// The picture generator stops on a bad description, names the picture and the reason, and
// leaves neither a stamp nor half-written pictures behind; a good run writes both pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Fixture that gives each test its own scratch folder with a two-picture list, then runs the built
// generator as a child process. Tests judge a run by its exit status, its merged output and the
// files it leaves.
class Artgen : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart; clearing the folder
        // first removes leftovers of a killed run that had the same id.
        dir_ = fs::temp_directory_path() / ("artgen-test-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        // Only `out` is made here, so the generator itself has to create `images` and `map` below
        // it.
        fs::create_directories(dir_ / "out");
        write("list.txt", "# two pictures\nimages/a.png 40 30\nmap/b.jpg 20 20\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the generator starts. An existing file is overwritten.
        std::ofstream(dir_ / name) << text;
    }

    // Runs the generator on `describe`; returns its exit status and fills `messages`.
    int run(const std::string& describe, std::string& messages) {
        write("pictures.txt", describe);
        return runWith(pictureArgs(dir_ / "list.txt", dir_ / "pictures.txt", dir_ / "stamp"),
                       messages);
    }

    // Starts with a space because runWith appends it directly to the tool's path.
    std::string pictureArgs(const fs::path& list, const fs::path& describe, const fs::path& stamp) {
        return " --list " + list.string() + " --describe " + describe.string() + " --out " +
               (dir_ / "out").string() + " --stamp " + stamp.string();
    }

    // Returns -1 when the pipe could not be opened or the command did not exit normally, so
    // neither can pass for success.
    int runWith(const std::string& args, std::string& messages) {
        std::string tool = std::string(CANDY_BINARY_DIR) + "/tools/artgen/artgen";
        EXPECT_TRUE(fs::exists(tool)) << "build the artgen target first";
        // popen reads standard output only; the redirection brings the error messages in as well.
        std::string cmd = tool + args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        char buf[512];
        messages.clear();
        while (p && fgets(buf, sizeof buf, p)) messages += buf;
        // pclose waits for the command to end, so the files are final when a test looks at them.
        int status = p ? pclose(p) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
};

const char* kGood =
    "images/a.png button colour=green text=确定\n"
    "map/b.jpg scene kind=plain top=pink bottom=violet\n";

TEST_F(Artgen, GoodDescriptionWritesEveryPictureAndTheStamp) {
    std::string messages;
    ASSERT_EQ(run(kGood, messages), 0) << messages;
    EXPECT_TRUE(fs::exists(dir_ / "out/images/a.png"));
    EXPECT_TRUE(fs::exists(dir_ / "out/map/b.jpg"));
    EXPECT_TRUE(fs::exists(dir_ / "stamp"));
    EXPECT_FALSE(fs::exists(dir_ / "out/.artgen-partial"));
}

TEST_F(Artgen, BadDescriptionStopsWithThePictureAndTheReason) {
    struct Case {
        const char* describe;
        const char* message;
    };
    const Case cases[] = {
        {"images/a.png button colour=grean text=x\nmap/b.jpg scene kind=plain\n",
         "failed writing images/a.png: pictures.txt line 1: unknown colour 'grean'"},
        {"images/a.png button colour=green\nmap/b.jpg sparkle\n",
         "failed writing map/b.jpg: pictures.txt line 2: unknown style 'sparkle'"},
        {"images/a.png button\n", "map/b.jpg: required but not described"},
        {"images/a.png button\nimages/a.png button\nmap/b.jpg scene kind=plain\n",
         "images/a.png: described twice"},
        {"images/a.png button\nmap/b.jpg scene kind=plain\nimages/c.png badge\n",
         "images/c.png: described but not in the picture list"},
        {"images/a.png button text=\"unclosed\nmap/b.jpg scene kind=plain\n",
         "pictures.txt:1: unterminated quote"},
        {"images/a.png button\n    icon name=kite x=1 y=1\nmap/b.jpg scene kind=plain\n",
         "failed writing images/a.png: pictures.txt line 2: unknown icon 'kite'"},
    };
    std::string messages;
    // This also leaves a stamp behind, so the first bad run must remove it to pass the stamp check
    // below.
    ASSERT_EQ(run(kGood, messages), 0) << messages;  // a complete folder from an earlier build
    auto before = fs::last_write_time(dir_ / "out/images/a.png");
    for (const Case& c : cases) {
        // Stops the whole test, since a run that succeeded would write a stamp and new pictures
        // and spoil the checks of later cases.
        ASSERT_NE(run(c.describe, messages), 0) << c.describe;
        EXPECT_NE(messages.find(c.message), std::string::npos)
            << "expected \"" << c.message << "\" in: " << messages;
        EXPECT_FALSE(fs::exists(dir_ / "stamp")) << "a failed run must not look complete";
        EXPECT_FALSE(fs::exists(dir_ / "out/.artgen-partial"));
        // Nothing half-drawn replaced the earlier pictures.
        EXPECT_EQ(fs::last_write_time(dir_ / "out/images/a.png"), before);
    }
}

TEST_F(Artgen, FolderGivenForAFileIsRefusedAndLeftAlone) {
    const fs::path folder = dir_ / "folder";
    write("pictures.txt", kGood);
    const fs::path list = dir_ / "list.txt", describe = dir_ / "pictures.txt";
    // The same folder stands in turn for the stamp, the stamp of an icon run, the list and the
    // description.
    const std::pair<std::string, std::string> cases[] = {
        {pictureArgs(list, describe, folder), "the stamp " + folder.string() + " is a folder"},
        {" --app-icon org.temko.test --out " + (dir_ / "icons").string() + " --stamp " +
             folder.string(),
         "the stamp " + folder.string() + " is a folder"},
        {pictureArgs(folder, describe, dir_ / "stamp"), folder.string() + ": cannot read the file"},
        {pictureArgs(list, folder, dir_ / "stamp"), folder.string() + ": cannot read the file"},
    };
    for (const auto& [args, message] : cases) {
        // Made again for each case, so one that removed it does not make the next fail too.
        fs::create_directories(folder);
        std::string messages;
        // Exactly 1, which tells a refusal from a tool that could not be started (127 from the
        // shell) or a -1 from runWith.
        EXPECT_EQ(runWith(args, messages), 1) << args;
        EXPECT_NE(messages.find(message), std::string::npos)
            << "expected \"" << message << "\" in: " << messages;
        EXPECT_TRUE(fs::is_directory(folder)) << args;
        EXPECT_FALSE(fs::exists(dir_ / "stamp"));
    }
}

}  // namespace
