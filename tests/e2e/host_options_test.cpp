// The desktop host's command line: what each option sets, and every way a
// command line can be wrong.
#include <gtest/gtest.h>

#include "desktop/options.h"

namespace desktop {
namespace {

OptionsResult parse(std::vector<std::string> args) { return parseOptions(args, "/res"); }

TEST(HostOptions, DefaultsToAWindowOnTheBuiltResources) {
    OptionsResult r = parse({});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.resources, "/res");
    EXPECT_FALSE(r.options.offscreen);
    EXPECT_EQ(r.options.level, 0);
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_FALSE(r.options.clockEpoch.has_value());
}

TEST(HostOptions, ReadsEveryOption) {
    OptionsResult r = parse({"--resources", "/r", "--data=/d", "--level", "12", "--mute",
                             "--offscreen", "--script", "s.txt", "--seed", "18446744073709551615",
                             "--clock", "1388000000", "--record", "rec.txt"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.resources, "/r");
    EXPECT_EQ(r.options.dataDir, "/d");
    EXPECT_EQ(r.options.level, 12);
    EXPECT_TRUE(r.options.mute);
    EXPECT_TRUE(r.options.offscreen);
    EXPECT_EQ(r.options.script, "s.txt");
    EXPECT_EQ(r.options.seed, 18446744073709551615ull);
    EXPECT_EQ(r.options.clockEpoch, 1388000000);
    EXPECT_EQ(r.options.record, "rec.txt");

    OptionsResult frames = parse({"--offscreen", "--frames", "60", "--screenshot", "out.png"});
    ASSERT_EQ(frames.error, "");
    EXPECT_EQ(frames.options.frames, 60);
    EXPECT_EQ(frames.options.screenshot, "out.png");
}

TEST(HostOptions, HelpWinsOverAnythingAfterIt) {
    OptionsResult r = parse({"--help", "--bogus"});
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.options.help);
}

TEST(HostOptions, RejectsBadCommandLines) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"stray"},
        {"-x"},
        {"--level"},
        {"--level", "0"},
        {"--level", "two"},
        {"--level", "3x"},
        {"--level="},
        {"--offscreen"},
        {"--offscreen", "--frames", "0"},
        {"--offscreen", "--frames", "-1"},
        {"--offscreen", "--frames", "10", "--script", "s"},
        {"--offscreen", "--script", "s", "--screenshot", "x.png"},
        {"--script", "s"},
        {"--screenshot", "x.png"},
        {"--offscreen", "--frames", "1", "--seed", "-3"},
        {"--offscreen", "--frames", "1", "--seed", "99999999999999999999"},
        {"--offscreen", "--frames", "1", "--clock", "soon"},
        {"--mute=yes"},
        {"--resources"},
    };
    for (const auto& args : cases) {
        OptionsResult r = parse(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_NE(r.error, "") << joined;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << joined;
    }
}

}  // namespace
}  // namespace desktop
