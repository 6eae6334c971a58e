// The desktop host's command line: what each option sets, and every way a
// command line can be wrong.
#include <gtest/gtest.h>

#include <string>

#include "desktop/options.h"

namespace desktop {
namespace {

// Passes argument lists to the option parser and checks either the options it fills in or the
// error it returns. An empty error means the line was accepted, so the tests check that before
// they read the options. The resource folder given here, "/res", is the default, which lets a test
// tell it from one set on the command line.
OptionsResult parse(std::vector<std::string> args) { return parseOptions(args, "/res"); }

TEST(HostOptions, DefaultsToAWindowOnTheBuiltResources) {
    OptionsResult r = parse({});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.resources, "/res");
    EXPECT_FALSE(r.options.offscreen);
    // 0 means that no level was asked for; it cannot be typed, since "--level 0" is rejected.
    EXPECT_EQ(r.options.level, 0);
    EXPECT_FALSE(r.options.seed.has_value());
    // The clock needs an optional, because 0 is a valid start time.
    EXPECT_FALSE(r.options.clockEpoch.has_value());
}

TEST(HostOptions, ReadsEveryOption) {
    // Values are given both as the next argument and after an equals sign. The seed is the largest
    // 64-bit unsigned number, which a signed parse would refuse.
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

    // These need a line of their own, as --frames and --screenshot are each refused beside
    // --script.
    OptionsResult frames = parse({"--offscreen", "--frames", "60", "--screenshot", "out.png"});
    ASSERT_EQ(frames.error, "");
    EXPECT_EQ(frames.options.frames, 60);
    EXPECT_EQ(frames.options.screenshot, "out.png");
}

TEST(HostOptions, HelpWinsOverAnythingAfterIt) {
    // "--bogus" alone is an error, so the empty error here comes from --help standing before it.
    OptionsResult r = parse({"--help", "--bogus"});
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.options.help);
}

TEST(HostOptions, RejectsBadCommandLines) {
    // The seed and clock rows start with "--offscreen --frames 1", a complete line by itself, so
    // the last value is the only thing wrong. The long seed is above 18446744073709551615, the
    // largest that fits.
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
        // The message must stay on one line.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << joined;
    }
}

// The clock starts no later than the end of year 9999: the game's day stamps hold
// four-digit years.
TEST(HostOptions, ClockStartsWithinFourDigitYears) {
    // The value one second past the limit, one that still fits 64 bits and one that does not must
    // all name the same limit.
    const struct {
        const char* value;
        const char* error;  // "" when accepted
    } cases[] = {
        {"0", ""},
        {"253402300799", ""},
        {"253402300800",
         "--clock is at most 253402300799 (the end of year 9999), not 253402300800"},
        {"4611686018427387903", "--clock is at most 253402300799"},
        {"99999999999999999999", "--clock is at most 253402300799"},
        {"-1", "--clock needs seconds since 1970, not -1"},
        {"+5", "--clock needs seconds since 1970, not +5"},
    };
    for (const auto& c : cases) {
        OptionsResult r = parse({"--offscreen", "--frames", "1", "--clock", c.value});
        if (*c.error == '\0') {
            EXPECT_EQ(r.error, "") << c.value;
            // Only accepted values get here; std::stoll would throw on the twenty-digit one.
            EXPECT_EQ(r.options.clockEpoch, std::stoll(c.value));
        } else {
            // rfind from position 0 finds the text only at the very start, so a row may give just
            // the beginning of the message.
            EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.value << ": " << r.error;
        }
    }
}

}  // namespace
}  // namespace desktop
