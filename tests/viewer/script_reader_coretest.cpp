// The script's line reader, its log and its command table, without a window:
// the window's part is recorded instead of performed.
#include "viewer/script_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/rotation_model.h"
#include "tests/test_files.h"
#include "viewer/view_state.h"

namespace {

// Each override appends one string to the same list, so a test can check the order and the
// arguments of the calls with one vector comparison. An empty file name shows up as "save " with
// its trailing space.
class RecordedEffects : public ScriptEffects {
 public:
  std::vector<std::string> calls;
  void Render() override { calls.push_back("render"); }
  void SaveImage(const std::string& fileName) override { calls.push_back("save " + fileName); }
  void UpdateProjection() override { calls.push_back("projection"); }
  void Close() override { calls.push_back("close"); }
  void Sleep(int milliseconds) override { calls.push_back("sleep " + std::to_string(milliseconds)); }
};

// GoogleTest builds a new fixture object for each test, so `effects` starts out empty, but two Run
// calls inside one test add to the same list.
class ScriptReaderTest : public ::testing::Test {
 protected:
  // Background, exponent and rotation are globals that outlive a test, so they are put back here
  // before each body. The loop covers the fourth colour component too, which later tests expect to
  // find at 0.
  void SetUp() override {
    for (float& c : backgroundColor) c = 0;
    magnificationExponent = 0;
    ResetRotation();
  }

  // Runs a whole script and returns its log.
  std::string Run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream log;
    // The log goes to a string stream, so its text can be compared byte for byte, and `effects`
    // keeps the calls for a separate check.
    RunScriptStream(in, log, effects);
    return log.str();
  }

  RecordedEffects effects;
};

// Pushes a line for each successful read, so blank and comment lines have to be skipped inside
// ReadScriptLine: they must not come out as empty commands. A last line without LF must still
// count as a successful read.
std::vector<ScriptLine> ReadAll(const std::string& script) {
  std::istringstream in(script);
  std::vector<ScriptLine> lines;
  std::string text;
  while (ReadScriptLine(in, text)) lines.push_back(SplitScriptLine(text));
  return lines;
}

TEST(ScriptLines, SkipsBlanksAndCommentsAndSplitsAtEverySpace) {
  struct Case {
    const char* name;
    std::string script;
    std::vector<std::vector<std::string>> lines;  // command word, then arguments
  };
  // Splitting happens at each single space, so "save  out.png" has an empty first argument and the
  // file name in the second. The NUL case passes its length, 6, to the string constructor, as a
  // plain literal would end at the NUL.
  const std::vector<Case> cases = {
      {"empty input", "", {}},
      {"only blanks and comments", " \t\r\n\n; save x\n   ;\n;last", {}},
      {"indented line after comments", "; c1\n\t  ;c2\r\n  paint\n", {{"paint"}}},
      {"CR LF ends the line", "reset rotation\r\nshow\r\n", {{"reset", "rotation"}, {"show"}}},
      {"trailing space gives an empty argument", "reset rotation \n", {{"reset", "rotation", ""}}},
      {"two spaces give an empty argument", "save  out.png\n", {{"save", "", "out.png"}}},
      {"semicolon after a command is text", "save a.png ; note\n", {{"save", "a.png", ";", "note"}}},
      {"tab is part of a word", "rotate\t30 5\n", {{"rotate\t30", "5"}}},
      {"last line without LF", "paint\nquit", {{"paint"}, {"quit"}}},
      {"CR not before LF is kept", "a\rb\nc\r", {{"a\rb"}, {"c\r"}}},
      {"CR CR LF keeps one CR", "x y\r\r\n", {{"x", "y\r"}}},
      {"NUL is an ordinary byte", std::string("a\0b c\n", 6), {{std::string("a\0b", 3), "c"}}},
      {"only spaces after the word", "save   \n", {{"save", "", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ScriptLine> lines = ReadAll(c.script);
    // This has to be an ASSERT: with a differing count, the loop below could index past the end of
    // the expected lines.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Command and arguments are joined into one vector, the form the table uses, so that one
      // comparison covers both.
      std::vector<std::string> got = {lines[i].command};
      got.insert(got.end(), lines[i].arguments.begin(), lines[i].arguments.end());
      EXPECT_EQ(got, c.lines[i]);
    }
  }
}

// The default -7 appears in no input text, so a result of -7 can only mean that the default was
// kept.
TEST(ScriptNumbers, ReadTheLeadingNumberOrKeepTheDefault) {
  struct Case {
    std::string text;
    int asInt;
    float asFloat;
    double asDouble;
  };
  // The three readers stop at different places in the same text. "1e3" is 1 as an int, which ends
  // at the "e", but 1000 as a float or double. "1e60" is 1 as an int, too large for a float, which
  // keeps the default, and still fine as a double.
  const std::vector<Case> cases = {
      {"30", 30, 30.0f, 30.0},
      {"\t-2.5x", -2, -2.5f, -2.5},
      {"12abc", 12, 12.0f, 12.0},
      {"abc", -7, -7.0f, -7.0},
      {"", -7, -7.0f, -7.0},
      {"+4", 4, 4.0f, 4.0},
      {"1e3", 1, 1000.0f, 1000.0},
      {"99999999999", -7, 99999999999.0f, 99999999999.0},  // out of an int's range
      {"1e60", 1, -7.0f, 1e60},                             // out of a float's range
      {"1e999", 1, -7.0f, -7.0},
      {"nan", -7, -7.0f, -7.0},
      {"0x10", 0, 0.0f, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    EXPECT_EQ(ReadIntArgument(c.text, -7), c.asInt);
    EXPECT_EQ(ReadFloatArgument(c.text, -7.0f), c.asFloat);
    EXPECT_EQ(ReadDoubleArgument(c.text, -7.0), c.asDouble);
  }
  // Hex reading follows the same rules: "ffzz" gives its leading digits, 0xFF, while "zz" has none
  // and keeps the default. Nine F digits need 36 bits, more than an int holds, so the default
  // stays there too.
  EXPECT_EQ(ReadHexArgument("FF8000", 0), 0xFF8000);
  EXPECT_EQ(ReadHexArgument("ffzz", 0), 0xFF);
  EXPECT_EQ(ReadHexArgument("zz", 5), 5);
  EXPECT_EQ(ReadHexArgument("FFFFFFFFF", 5), 5);
}

TEST(ScriptColor, ParsesOneOrThreeArguments) {
  // The comparisons below are exact, so the parser has to arrive at this very float. It differs
  // from the 0.5 the array starts with, so a parsed 128 can't pass for an untouched component.
  const float h = 128.0f / 255.0f;
  struct Case {
    std::vector<std::string> arguments;
    bool changed;
    float r, g, b;
  };
  // A single argument is one packed number: 16744448 is 0xFF8000, hence 255, 128, 0. Without a
  // marker it is read as decimal, so "FF8000" has no leading number and gives black, yet still
  // counts as a change; "0255" is 255, not octal. With three arguments, -1 and 511 both have 255
  // as their low byte, and "x" reads as 0.
  const std::vector<Case> cases = {
      {{"#FF8000"}, true, 1, h, 0},
      {{"0xFF8000"}, true, 1, h, 0},
      {{"xff8000"}, true, 1, h, 0},
      {{"0#FF8000"}, true, 1, h, 0},
      {{"FF8000"}, true, 0, 0, 0},
      {{"0XFF8000"}, true, 0, 0, 0},  // an upper-case X is no marker
      {{"255"}, true, 0, 0, 1},
      {{"0255"}, true, 0, 0, 1},
      {{"16744448"}, true, 1, h, 0},
      {{"#"}, true, 0, 0, 0},
      {{"#FF80zz"}, true, 0, 1, h},  // the hex digits before the junk: 0xFF80
      {{"255", "128", "0"}, true, 1, h, 0},
      {{"256", "0", "0"}, true, 0, 0, 0},  // only the low eight bits count
      {{"-1", "x", "511"}, true, 1, 0, 1},
      {{"1", "2"}, false, 0.25f, 0.5f, 0.75f},
      {{}, false, 0.25f, 0.5f, 0.75f},
      {{"1", "2", "3", "4"}, false, 0.25f, 0.5f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    // Starting values that differ from one another and from the parsed colours show that two, four
    // or no arguments leave all three components alone.
    float rgb[3] = {0.25f, 0.5f, 0.75f};
    EXPECT_EQ(ParseScriptColor(c.arguments, rgb), c.changed);
    EXPECT_EQ(rgb[0], c.r);
    EXPECT_EQ(rgb[1], c.g);
    EXPECT_EQ(rgb[2], c.b);
  }
}

TEST_F(ScriptReaderTest, LogsEveryLineAndItsEffectByteForByte) {
  // Mixes valid, malformed and unknown commands in one run, so the carried-over state is checked
  // too: "bgcolor 1 2" changes nothing and logs the colour set by the line before it. The two
  // lines after "quit" must leave no trace in log, calls or state.
  const std::string script =
      "; a batch run\n"
      "\n"
      "   bgcolor #FF8000\r\n"
      "bgcolor 1 2\n"
      "bgcolor FF8000\n"
      "bgcolor 0XFF8000\n"
      "background 255 128 0\n"
      "bgcolor 256 0 0\n"
      "save  out.png\n"
      "save a.png ; not a comment\n"
      "save\n"
      "magnification 1.5\n"
      "magnification abc\n"
      "magnification 1 2\n"
      "rotate 30\n"
      "rotate\n"
      "rotate 0.5 1e-05 9\n"
      "reset rotation\r\n"
      "reset rotation \n"
      "reset Rotation\n"
      "delay\n"
      "delay x\n"
      "delay 0\n"
      "delay -5\n"
      "delay 7ms\n"
      "paint now\n"
      "show\n"
      "SAVE x.png\n"
      "quit\n"
      "bgcolor #FFFFFF\n"
      "save after.png\n";
  // A command logs its word, its arguments and an empty line, followed by an effect line if it has
  // one to report. Words and arguments must match exactly: "SAVE", "reset Rotation" and "reset
  // rotation " with its empty second argument are logged but have no effect.
  const std::string expected =
      "CMD = 'bgcolor'\nARG [0] = '#FF8000'\n\n* Background color: 1, 0.501961, 0\n"
      "CMD = 'bgcolor'\nARG [0] = '1'\nARG [1] = '2'\n\n* Background color: 1, 0.501961, 0\n"
      "CMD = 'bgcolor'\nARG [0] = 'FF8000'\n\n* Background color: 0, 0, 0\n"
      "CMD = 'bgcolor'\nARG [0] = '0XFF8000'\n\n* Background color: 0, 0, 0\n"
      "CMD = 'background'\nARG [0] = '255'\nARG [1] = '128'\nARG [2] = '0'\n\n"
      "* Background color: 1, 0.501961, 0\n"
      "CMD = 'bgcolor'\nARG [0] = '256'\nARG [1] = '0'\nARG [2] = '0'\n\n* Background color: 0, 0, 0\n"
      "CMD = 'save'\nARG [0] = ''\nARG [1] = 'out.png'\n\n* Saving PNG to ''\n"
      "CMD = 'save'\nARG [0] = 'a.png'\nARG [1] = ';'\nARG [2] = 'not'\nARG [3] = 'a'\n"
      "ARG [4] = 'comment'\n\n* Saving PNG to 'a.png'\n"
      "CMD = 'save'\n\n"
      "CMD = 'magnification'\nARG [0] = '1.5'\n\n* Magnification exponent: 1.5\n"
      "CMD = 'magnification'\nARG [0] = 'abc'\n\n* Magnification exponent: 0\n"
      "CMD = 'magnification'\nARG [0] = '1'\nARG [1] = '2'\n\n"
      "CMD = 'rotate'\nARG [0] = '30'\n\n* Rotation: 30, 0\n"
      "CMD = 'rotate'\n\n* Rotation: 0, 0\n"
      "CMD = 'rotate'\nARG [0] = '0.5'\nARG [1] = '1e-05'\nARG [2] = '9'\n\n* Rotation: 0.5, 1e-05\n"
      "CMD = 'reset'\nARG [0] = 'rotation'\n\n* Resetting rotation.\n"
      "CMD = 'reset'\nARG [0] = 'rotation'\nARG [1] = ''\n\n"
      "CMD = 'reset'\nARG [0] = 'Rotation'\n\n"
      "CMD = 'delay'\n\n"
      "CMD = 'delay'\nARG [0] = 'x'\n\n"
      "CMD = 'delay'\nARG [0] = '0'\n\n"
      "CMD = 'delay'\nARG [0] = '-5'\n\n"
      "CMD = 'delay'\nARG [0] = '7ms'\n\n"
      "CMD = 'paint'\nARG [0] = 'now'\n\n"
      "CMD = 'show'\n\n"
      "CMD = 'SAVE'\nARG [0] = 'x.png'\n\n"
      "CMD = 'quit'\n\n";
  EXPECT_EQ(Run(script), expected);
  // A save with an argument renders first and then saves; a bare "save" does neither. Colour and
  // rotation commands make no calls here. The five delay lines give just three sleeps, and "7ms"
  // counts as 7.
  const std::vector<std::string> calls = {
      "render", "save ",      "render",    "save a.png", "projection", "projection", "sleep 100",
      "sleep 100", "sleep 7", "render",    "render",     "close"};
  EXPECT_EQ(effects.calls, calls);
  // The last colour before "quit" was "256 0 0", which is black. Had the "#FFFFFF" after it run,
  // this component would be 1.
  EXPECT_EQ(backgroundColor[0], 0.0f);
  // "magnification abc" set the exponent back from 1.5 to 0, and "magnification 1 2" left it
  // there.
  EXPECT_EQ(magnificationExponent, 0.0);
  EXPECT_EQ(CurrentRotation(), IDENTITY);
  EXPECT_EQ(backgroundColor[3], 0.0f);
}

TEST_F(ScriptReaderTest, LogFormatsNumbersWithSixSignificantDigits) {
  EXPECT_EQ(Run("magnification 1234567.8\nmagnification 0.00001234\nmagnification -2\n"),
            "CMD = 'magnification'\nARG [0] = '1234567.8'\n\n* Magnification exponent: 1.23457e+06\n"
            "CMD = 'magnification'\nARG [0] = '0.00001234'\n\n* Magnification exponent: 1.234e-05\n"
            "CMD = 'magnification'\nARG [0] = '-2'\n\n* Magnification exponent: -2\n");
  EXPECT_EQ(magnificationExponent, -2.0);
}

// Allows the few units in the last place by which computed sines and cosines may differ; checks
// for the identity use exact equality instead.
void ExpectRotation(const Matrix& expected) {
  for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(rotationMatrix[k], expected[k]) << "element " << k;
}

TEST_F(ScriptReaderTest, RotateTurnsByDegreesAboutTheVerticalThenTheHorizontalAxis) {
  // 30 degrees about the vertical axis: cos 30 and sin 30 in the x-z plane.
  Run("rotate 30\n");
  ExpectRotation({0.86602545f, 0, -0.49999997f, 0, 0, 1, 0, 0,
                  0.49999997f, 0, 0.86602545f, 0, 0, 0, 0, 1});

  // Rx(-10 degrees) . Ry(20 degrees): the vertical turn comes first.
  ResetRotation();
  // Turns add up, hence the reset before this. The order shows in the zeros: with the vertical
  // turn first, element 4 is zero and element 1 is not; swapped, it would be the other way round.
  Run("rotate 20 -10\n");
  const Matrix turned = {0.93969262f, -0.05939116f, -0.33682406f, 0,
                         0,           0.98480773f,  -0.17364816f, 0,
                         0.34202009f, 0.1631759f,   0.92541659f,  0,
                         0,           0,            0,            1};
  ExpectRotation(turned);

  Run("rotate\nrotate abc def\n");
  ExpectRotation(turned);  // nothing readable: no turn
  Run("reset rotation\n");
  EXPECT_EQ(CurrentRotation(), IDENTITY);
}

TEST_F(ScriptReaderTest, AnAngleWhoseRadiansOverflowTurnsNothingAndIsLoggedAsRead) {
  // 1e38 degrees are about 1.7e36 radians: still a float, so it turns.
  EXPECT_EQ(Run("rotate 1e38\n"), "CMD = 'rotate'\nARG [0] = '1e38'\n\n* Rotation: 1e+38, 0\n");
  // The sine and cosine of so large an angle are not spelled out. Checked instead is the shape of
  // a turn about the vertical axis: finite values, elements 1, 4, 6 and 9 zero, element 5 one.
  for (int k = 0; k < 16; ++k) EXPECT_TRUE(std::isfinite(rotationMatrix[k])) << "element " << k;
  EXPECT_NE(CurrentRotation(), IDENTITY);
  for (int k : {1, 4, 6, 9}) EXPECT_EQ(rotationMatrix[k], 0.0f) << "element " << k;
  EXPECT_EQ(rotationMatrix[5], 1.0f);

  // 3e38 degrees times pi is beyond the largest float.
  for (const char* angle : {"3e38", "-3e38"}) {
    SCOPED_TRACE(angle);
    ResetRotation();
    const std::string a(angle);
    // Tries the angle first as the vertical and then as the horizontal turn. The log shows the
    // number as read, in the stream's own spelling, so "3e38" comes back as "3e+38".
    EXPECT_EQ(Run("rotate " + a + "\nrotate 0 " + a + "\n"),
              "CMD = 'rotate'\nARG [0] = '" + a + "'\n\n* Rotation: " +
                  (a[0] == '-' ? "-3e+38" : "3e+38") + ", 0\n" +
              "CMD = 'rotate'\nARG [0] = '0'\nARG [1] = '" + a + "'\n\n* Rotation: 0, " +
                  (a[0] == '-' ? "-3e+38" : "3e+38") + "\n");
    EXPECT_EQ(CurrentRotation(), IDENTITY);
  }

  // The other angle of the line still turns, and later turns work.
  Run("rotate 3e38 -10\nreset rotation\nrotate 30\n");
  ExpectRotation({0.86602545f, 0, -0.49999997f, 0, 0, 1, 0, 0,
                  0.49999997f, 0, 0.86602545f, 0, 0, 0, 0, 1});
  ResetRotation();
  Run("rotate 3e38 -10\n");
  // What remains is the turn by -10 degrees about the horizontal axis: cos 10 in elements 5 and
  // 10, sin 10 with opposite signs in 6 and 9.
  ExpectRotation({1, 0, 0, 0, 0, 0.98480773f, -0.17364816f, 0,
                  0, 0.17364816f, 0.98480773f, 0, 0, 0, 0, 1});
}

TEST(ViewRotation, AStepThatOverflowsTurnsNothing) {
  // At a magnification far below zero, exp(-4 - e) is no float.
  ResetRotation();
  // With e = -1000 the step would be exp(996), far beyond the largest float and the largest
  // double.
  magnificationExponent = -1000;
  RotateView(1, 1, 0);
  // This test has no fixture to restore the global exponent, so it does so itself, ahead of the
  // check, which looks at the rotation alone.
  magnificationExponent = 0;
  EXPECT_EQ(CurrentRotation(), IDENTITY);
}

// White sets the three colour components to 1, while the fourth keeps the 0 that SetUp gave it.
TEST_F(ScriptReaderTest, ResetKeepsMagnificationAndColorKeepsAlpha) {
  Run("magnification 2\nrotate 45 45\nreset rotation\nbgcolor #FFFFFF\n");
  EXPECT_EQ(CurrentRotation(), IDENTITY);
  EXPECT_EQ(magnificationExponent, 2.0);
  EXPECT_EQ(backgroundColor[0], 1.0f);
  EXPECT_EQ(backgroundColor[3], 0.0f);
}

TEST_F(ScriptReaderTest, EveryEndingWordStopsTheRunAndALastLineWithoutLineFeedRuns) {
  for (const char* word : {"quit", "close", "exit"}) {
    SCOPED_TRACE(word);
    // The three words share one fixture, so calls left from the previous word would spoil the
    // comparison with a single "close".
    effects.calls.clear();
    const std::string log = Run(std::string(word) + " now\npaint\n");
    EXPECT_EQ(log, "CMD = '" + std::string(word) + "'\nARG [0] = 'now'\n\n");
    EXPECT_EQ(effects.calls, std::vector<std::string>{"close"});
  }
  effects.calls.clear();
  EXPECT_EQ(Run("paint\nsave last.png"),
            "CMD = 'paint'\n\nCMD = 'save'\nARG [0] = 'last.png'\n\n* Saving PNG to 'last.png'\n");
  // Reaching the end of the script without an ending word makes no "close" call.
  EXPECT_EQ(effects.calls, (std::vector<std::string>{"render", "render", "save last.png"}));
}

// Records, at every call that can block, what the log file holds on disk.
class DiskWatchingEffects : public ScriptEffects {
 public:
  explicit DiskWatchingEffects(const std::string& path) : path(path) {}
  std::vector<std::string> seen;
  void Render() override { Look("render"); }
  void SaveImage(const std::string&) override { Look("save"); }
  void UpdateProjection() override {}
  void Close() override {}
  void Sleep(int) override { Look("sleep"); }
  // Reads the file anew through its path, not through the stream, so lines still waiting in the
  // stream's buffer are missing from the result.
  std::string OnDisk() const { return ReadBytes(path); }

 private:
  // Stores the call's name with the file's contents at that moment, so an entry shows what would
  // survive if the call never returned.
  void Look(const char* call) { seen.push_back(std::string(call) + ": " + OnDisk()); }
  std::string path;
};

TEST(ScriptLog, IsOnDiskBeforeEveryCommandThatCanBlockAndAtTheEnd) {
  const ScratchFolder folder("script-log");
  const std::string path = folder.Path("viewtask.log");
  std::ofstream log(path, std::ios::out | std::ios::trunc);
  DiskWatchingEffects effects(path);
  std::istringstream in("bgcolor 255 0 0\ndelay 5\nrotate 0 0\nsave a.png\npaint\n"
                        "magnification 1\nshow x\nreset rotation\nunknown\n");
  RunScriptStream(in, log, effects);
  // The expected texts build on each other, each being the whole log up to one blocking call. The
  // "Saving PNG" line is already part of `save`, so it must be on disk before the render that
  // precedes the saving.
  const std::string bg = "CMD = 'bgcolor'\nARG [0] = '255'\nARG [1] = '0'\nARG [2] = '0'\n\n"
                         "* Background color: 1, 0, 0\n";
  const std::string delay = bg + "CMD = 'delay'\nARG [0] = '5'\n\n";
  const std::string save = delay + "CMD = 'rotate'\nARG [0] = '0'\nARG [1] = '0'\n\n"
                           "* Rotation: 0, 0\nCMD = 'save'\nARG [0] = 'a.png'\n\n"
                           "* Saving PNG to 'a.png'\n";
  const std::string paint = save + "CMD = 'paint'\n\n";
  const std::string show = paint + "CMD = 'magnification'\nARG [0] = '1'\n\n"
                           "* Magnification exponent: 1\nCMD = 'show'\nARG [0] = 'x'\n\n";
  EXPECT_EQ(effects.seen, (std::vector<std::string>{"sleep: " + delay, "render: " + save,
                                                    "save: " + save, "render: " + paint,
                                                    "render: " + show}));
  // The run's end: the stream is still open, its lines are on disk.
  EXPECT_EQ(effects.OnDisk(), show + "CMD = 'reset'\nARG [0] = 'rotation'\n\n"
                              "* Resetting rotation.\nCMD = 'unknown'\n\n");
  // The script left the exponent at 1 and the background red, and no fixture resets them here. The
  // rotation needs nothing, as the script resets it itself.
  magnificationExponent = 0;
  for (float& c : backgroundColor) c = 0;
}

// A stream that failed to open yields no line at its first read, so the run ends with an empty log
// and without even a "close".
TEST_F(ScriptReaderTest, FailedInputRunsNothing) {
  std::ifstream missing("/nonexistent/folder/script");
  std::ostringstream log;
  RunScriptStream(missing, log, effects);
  EXPECT_EQ(log.str(), "");
  EXPECT_TRUE(effects.calls.empty());
}

}  // namespace
