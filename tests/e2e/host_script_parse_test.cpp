// The desktop host's script language: parsing, writing back, and how commands
// turn into touches and frames.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "desktop/recorder.h"
#include "desktop/script.h"
#include "desktop/script_runner.h"

namespace desktop {
namespace {

// Each case gives the whole parsed command, so the fields a command does not use are checked too:
// they must stay zero or empty.
TEST(ScriptLine, ReadsEveryCommand) {
    struct Case {
        const char* line;
        CommandKind kind;
        engine::Vec2 from, to;
        double seconds;
        const char* file;
    };
    // Besides the plain forms, the table covers signs, surrounding blanks, a comment after a
    // command and the carriage return that a file with Windows line ends leaves behind. A drag
    // without a time gets kDefaultDragSeconds.
    const Case cases[] = {
        {"tap 240 400", CommandKind::Tap, {240, 400}, {}, 0, ""},
        {"  tap -1.5 +2.25  ", CommandKind::Tap, {-1.5f, 2.25f}, {}, 0, ""},
        {"drag 10 20 30 40", CommandKind::Drag, {10, 20}, {30, 40}, kDefaultDragSeconds, ""},
        {"drag 10 20 30 40 0.5", CommandKind::Drag, {10, 20}, {30, 40}, 0.5, ""},
        {"wait 1.5", CommandKind::Wait, {}, {}, 1.5, ""},
        {"wait 0", CommandKind::Wait, {}, {}, 0, ""},
        {"back", CommandKind::Back, {}, {}, 0, ""},
        {"background", CommandKind::Background, {}, {}, 0, ""},
        {"foreground", CommandKind::Foreground, {}, {}, 0, ""},
        {"clock +86400", CommandKind::Clock, {}, {}, 86400, ""},
        {"shot out/first.png", CommandKind::Shot, {}, {}, 0, "out/first.png"},
        {"tree  # the map screen", CommandKind::Tree, {}, {}, 0, ""},
        {"tap 1 2\r", CommandKind::Tap, {1, 2}, {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LineResult r = parseScriptLine(c.line);
        ASSERT_TRUE(r.isCommand) << r.error;
        EXPECT_EQ(r.command.kind, c.kind);
        EXPECT_EQ(r.command.from, c.from);
        EXPECT_EQ(r.command.to, c.to);
        EXPECT_DOUBLE_EQ(r.command.seconds, c.seconds);
        EXPECT_EQ(r.command.file, c.file);
    }
}

// A skipped line and a bad one both have isCommand false. Only the empty error tells them apart,
// so both fields are checked.
TEST(ScriptLine, BlankAndCommentLinesAreNoCommand) {
    for (const char* line : {"", "   ", "\t", "# tap 1 2", "   #comment"}) {
        LineResult r = parseScriptLine(line);
        EXPECT_FALSE(r.isCommand) << line;
        EXPECT_EQ(r.error, "") << line;
    }
}

TEST(ScriptLine, RejectsMalformedLines) {
    // The groups are: too few or too many words, numbers with something stuck to them, values that
    // are not finite or out of range, drag options in the wrong order, a clock move without its
    // plus sign, a shot without a proper .png name, and unknown or capitalised commands. Words
    // such as "nan" and "inf" are listed because common number parsers accept them.
    for (const char* line : {"tap",
                             "tap 1",
                             "tap 1 2 3",
                             "tap x 2",
                             "tap 1 2px",
                             "tap nan 2",
                             "tap inf 1",
                             "tap 1e9 1",
                             "drag 1 2 3",
                             "drag 1 2 3 4 -1",
                             "drag 1 2 3 4 0.5 6",
                             "wait",
                             "drag 1 2 3 4 0.5 6 background",
                             "drag 1 2 3 4 background 0.5",
                             "wait -1",
                             "wait soon",
                             "wait 99999",
                             "clock 60",
                             "clock -60",
                             "clock +",
                             "clock +x",
                             "shot",
                             "shot out.jpg",
                             "shot .png",
                             "back now",
                             "tree 1",
                             "jump 1 2",
                             "TAP 1 2"}) {
        LineResult r = parseScriptLine(line);
        EXPECT_FALSE(r.isCommand) << line;
        EXPECT_NE(r.error, "") << line;
    }
}

TEST(Script, NamesTheFirstBadLine) {
    std::istringstream in("# a comment\n\ntap 1 2\nwait 1\nbogus 3\ntap 4 5\n");
    ScriptResult r = parseScript(in);
    EXPECT_EQ(r.errorLine, 5);
    EXPECT_EQ(r.error.rfind("line 5: ", 0), 0u) << r.error;
}

TEST(Script, KeepsLineNumbersOfCommands) {
    std::istringstream in("tap 1 2\n\n# x\nwait 0.5\n");
    ScriptResult r = parseScript(in);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].line, 1);
    EXPECT_EQ(r.commands[1].line, 4);
}

// Parses a line, writes the command out and parses that again. The two commands are compared, not
// the texts, so formatting may differ as long as nothing is lost.
TEST(Script, FormattedCommandsReadBackTheSame) {
    for (const char* line : {"tap 240 400", "tap 0.1 799.9", "drag 1.25 2 3 4 0.11666666666666667",
                             "drag 1 2 3 4 0.5 background", "wait 0.016666666666666666", "back",
                             "background", "foreground", "clock +3600", "shot a.png", "tree"}) {
        LineResult first = parseScriptLine(line);
        ASSERT_TRUE(first.isCommand) << line;
        std::string written = formatCommand(first.command);
        LineResult again = parseScriptLine(written);
        ASSERT_TRUE(again.isCommand) << written;
        EXPECT_EQ(again.command.kind, first.command.kind);
        EXPECT_EQ(again.command.from, first.command.from) << written;
        EXPECT_EQ(again.command.to, first.command.to) << written;
        // Exact equality on purpose: 0.016666666666666666 is one sixtieth of a second, and writing
        // it with fewer digits would read back as another number.
        EXPECT_EQ(again.command.seconds, first.command.seconds) << written;
        EXPECT_EQ(again.command.file, first.command.file);
        EXPECT_EQ(again.command.background, first.command.background) << written;
    }
}

// Seconds times 60, rounded: 0.1 gives 6, and 0.001 gives 0.06 and so no frame. Rounding matters
// for 7 / 60.0, where a product a hair under 7 would lose a frame if it were cut off.
TEST(Script, FramesRoundToTheNearestSixtieth) {
    EXPECT_EQ(framesFor(0), 0);
    EXPECT_EQ(framesFor(1), 60);
    EXPECT_EQ(framesFor(0.1), 6);
    EXPECT_EQ(framesFor(7 / 60.0), 7);
    EXPECT_EQ(framesFor(0.001), 0);
    // A clock move of years in frames is more than an int holds: it saturates, never wraps.
    EXPECT_EQ(framesFor(86400400), std::numeric_limits<int>::max());
}

// Writes every call as a word, so a test can compare the whole sequence.
class TraceTarget : public ScriptTarget {
  public:
    std::vector<std::string> calls;
    // Set to false to make saveShot fail with an error text.
    bool shotWorks = true;

    void stepFrame() override { calls.push_back("frame"); }
    void touchBegan(engine::Vec2 p) override { calls.push_back("began " + point(p)); }
    void touchMoved(engine::Vec2 p) override { calls.push_back("moved " + point(p)); }
    void touchEnded(engine::Vec2 p) override { calls.push_back("ended " + point(p)); }
    void backKey() override { calls.push_back("back"); }
    void enterBackground() override { calls.push_back("background"); }
    void enterForeground() override { calls.push_back("foreground"); }
    void advanceClock(double s) override { calls.push_back("clock " + std::to_string(int(s))); }
    // The call is noted before the outcome is decided, so a failed shot still appears in `calls`.
    bool saveShot(const std::string& file, std::string& error) override {
        calls.push_back("shot " + file);
        if (!shotWorks) error = "cannot write " + file;
        return shotWorks;
    }
    // Leaves no word in `calls`. Its effect is seen in the output stream that the runner prints
    // trees to.
    std::string tree() override { return "{}"; }
    // With `backEnds`, the back key ends the game as it does on the start screen.
    bool gameEnded() override { return backEnds && !calls.empty() && calls.back() == "back"; }
    bool backEnds = false;

  private:
    // Cuts coordinates to whole numbers, so scripts for this target should use points that are
    // whole at every step.
    static std::string point(engine::Vec2 p) {
        return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
    }
};

// For scripts that are meant to be valid: a parse error fails the test that called it.
std::vector<ScriptCommand> parse(const std::string& text) {
    std::istringstream in(text);
    ScriptResult r = parseScript(in);
    EXPECT_EQ(r.error, "");
    return r.commands;
}

TEST(ScriptRunner, TurnsCommandsIntoTouchesAndFrames) {
    struct Case {
        const char* script;
        std::vector<std::string> calls;
    };
    // A drag of 0.05 seconds is three frames. Each frame is followed by a move a third of the way
    // on, 10,20 then 20,40 then 30,60, and the touch ends where the last move left it. A drag of
    // no time still makes one move, which sets it apart from a tap. With "background" the touch
    // gets no end, and going to the background takes its place.
    const Case cases[] = {
        {"tap 10 20", {"began 10,20", "ended 10,20"}},
        {"wait 0.05", {"frame", "frame", "frame"}},
        {"drag 0 0 30 60 0.05",
         {"began 0,0", "frame", "moved 10,20", "frame", "moved 20,40", "frame", "moved 30,60",
          "ended 30,60"}},
        {"drag 0 0 30 60 0", {"began 0,0", "moved 30,60", "ended 30,60"}},
        {"drag 0 0 30 60 0 background", {"began 0,0", "moved 30,60", "background"}},
        {"back\nbackground\nforeground\nclock +60",
         {"back", "background", "foreground", "clock 60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TraceTarget target;
        std::ostringstream out;
        std::string error;
        EXPECT_TRUE(runScript(parse(c.script), target, out, error)) << error;
        EXPECT_EQ(target.calls, c.calls);
    }
}

// The back key is the second of four commands. The run returns true with no error, and neither the
// tree nor the last tap reaches the target.
TEST(ScriptRunner, StopsAsASuccessOnceTheGameHasEnded) {
    TraceTarget target;
    target.backEnds = true;
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(runScript(parse("tap 1 2\nback\ntree\ntap 3 4\n"), target, out, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(target.calls, (std::vector<std::string>{"began 1,2", "ended 1,2", "back"}));
    EXPECT_EQ(out.str(), "") << "nothing after the end runs";
}

TEST(ScriptRunner, PrintsOneTreeLinePerTreeCommand) {
    TraceTarget target;
    std::ostringstream out;
    std::string error;
    // The newline after each tree comes from the runner, as the target returns a bare "{}". The
    // wait between them, 0.02 x 60 = 1.2, is one frame and prints nothing.
    ASSERT_TRUE(runScript(parse("tree\nwait 0.02\ntree\n"), target, out, error));
    EXPECT_EQ(out.str(), "{}\n{}\n");
}

TEST(ScriptRunner, StopsAtAFailingShotWithItsLine) {
    TraceTarget target;
    target.shotWorks = false;
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(runScript(parse("tap 1 1\n\nshot /x.png\ntap 2 2\n"), target, out, error));
    EXPECT_EQ(error, "line 3: cannot write /x.png");
    EXPECT_EQ(target.calls.back(), "shot /x.png");
}

// Runs a script into a recorder and returns what it wrote.
std::string recordRun(const std::string& script) {
    // Hands every input call and every frame on to the recorder instead of noting it in `calls`.
    // Shots, trees and the end of the game keep the base class's behaviour.
    class Recording : public TraceTarget {
      public:
        // Holds a reference, so the recorder must outlive this object. Below it is declared first
        // and therefore destroyed last.
        explicit Recording(InputRecorder& r) : r_(r) {}
        void stepFrame() override { r_.frame(); }
        void touchBegan(engine::Vec2 p) override { r_.touchBegan(p); }
        void touchMoved(engine::Vec2 p) override { r_.touchMoved(p); }
        void touchEnded(engine::Vec2 p) override { r_.touchEnded(p); }
        void backKey() override { r_.backKey(); }
        void enterBackground() override { r_.enterBackground(); }
        void enterForeground() override { r_.enterForeground(); }
        void advanceClock(double s) override { r_.clockAdvanced(s); }

      private:
        InputRecorder& r_;
    };
    std::ostringstream log;
    InputRecorder recorder(log);
    Recording target(recorder);
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(runScript(parse(script), target, out, error)) << error;
    // Must come before the log is read: a script may end in a wait, and with no later input to
    // close that span, its length is settled only here.
    recorder.finish();
    return log.str();
}

TEST(InputRecorder, WritesTheInputBackAsTheSameCommands) {
    // Written just as the recorder writes, with every drag time given, so the log can be compared
    // as text. The times are whole numbers of frames, such as 0.1 for 6, because the recorder sees
    // frames and not seconds.
    const std::string script =
        "wait 0.5\ntap 240 400\nwait 0.25\ndrag 10 20 30 40 0.1\ndrag 5 5 6 6 0\n"
        "back\nclock +60\nbackground\nwait 1\nforeground\ntap 1.5 2.5\nwait 2\n";
    EXPECT_EQ(recordRun(script), script);
}

TEST(InputRecorder, SplitsLongIdleSpansIntoWaitsAScriptAccepts) {
    std::ostringstream log;
    InputRecorder recorder(log);
    // 3600 x 60 + 30 is 216,030 frames, or 3600.5 seconds. This becomes one wait of 3600 and one
    // for the 30 frames left over.
    for (long k = 0; k < 3600L * 60 + 30; ++k) recorder.frame();
    recorder.finish();
    EXPECT_EQ(log.str(), "wait 3600\nwait 0.5\n");
}

// A tap has no length, so a press that lasts six frames can only be kept as a drag whose start and
// end are the same point: 6 / 60 = 0.1 seconds.
TEST(InputRecorder, APressHeldInPlaceIsADragOfThatLength) {
    std::ostringstream log;
    InputRecorder recorder(log);
    recorder.touchBegan({7, 8});
    for (int k = 0; k < 6; ++k) recorder.frame();
    recorder.touchEnded({7, 8});
    recorder.finish();
    EXPECT_EQ(log.str(), "drag 7 8 7 8 0.1\n");
}

}  // namespace
}  // namespace desktop
