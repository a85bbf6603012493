// The "--script" option is taken out of the command line; every other
// argument, the program first, stays in order for the scene.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "viewer/command_line.h"

namespace {

// One command line and the split expected of it. The entries are raw pointers because a case can
// hold a null entry, which a std::string cannot represent.
struct SplitCase {
  // Becomes the test's name suffix through the lambda below, so it must be unique in the list and
  // hold only letters, digits or underscores.
  const char* name;
  std::vector<const char*> entries;
  // Empty both when the option is absent and when it names nothing; the two outcomes are not told
  // apart.
  std::string script;
  std::vector<std::string> remaining;
};

// Failures and test lists name the case, not its bytes.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, TakesOutTheScriptOption) {
  const SplitCase& c = GetParam();
  // The vector has no null after its last entry, so the split has to stop at the count.
  const CommandLine line = SplitCommandLine(static_cast<int>(c.entries.size()), c.entries.data());
  EXPECT_EQ(line.scriptName, c.script);
  EXPECT_EQ(line.arguments, c.remaining);
}

// In LaterOccurrenceWins the bare option uses up S1 as its name, then --scriptS2 replaces that
// name with S2, so only prog remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, Split,
    ::testing::Values(
        SplitCase{"NoArguments", {"prog"}, "", {"prog"}},
        SplitCase{"PlainFiles", {"prog", "a.txt", "b.txt"}, "", {"prog", "a.txt", "b.txt"}},
        SplitCase{"ScriptThenFile", {"prog", "--script", "S", "F"}, "S", {"prog", "F"}},
        SplitCase{"FileScriptFile", {"prog", "A", "--script", "S", "B"}, "S", {"prog", "A", "B"}},
        SplitCase{"AttachedName", {"prog", "--scriptT", "F"}, "T", {"prog", "F"}},
        SplitCase{"AttachedEqualsBelongsToTheName", {"prog", "--script=T"}, "=T", {"prog"}},
        SplitCase{"BareAtTheEndNamesNone", {"prog", "F", "--script"}, "", {"prog", "F"}},
        SplitCase{"BareAtTheEndClearsAnEarlierName",
                  {"prog", "--script", "S", "F", "--script"}, "", {"prog", "F"}},
        SplitCase{"LaterOccurrenceWins", {"prog", "--script", "S1", "--scriptS2"}, "S2", {"prog"}},
        SplitCase{"OptionAfterTheOptionIsTheName",
                  {"prog", "--script", "--script", "F"}, "--script", {"prog", "F"}},
        SplitCase{"LetterCaseMatters",
                  {"prog", "--Script", "S", "--SCRIPT"}, "", {"prog", "--Script", "S", "--SCRIPT"}},
        SplitCase{"ShorterPrefixIsAFile", {"prog", "--scrip", "-script"}, "",
                  {"prog", "--scrip", "-script"}},
        SplitCase{"EmptyArgumentStays", {"prog", "", "F"}, "", {"prog", "", "F"}},
        SplitCase{"EmptyNextArgumentIsAnEmptyName", {"prog", "--script", "", "F"}, "",
                  {"prog", "F"}},
        SplitCase{"AbsentEntryCountsAsEmpty", {"prog", nullptr, "F"}, "", {"prog", "", "F"}},
        SplitCase{"AbsentNextEntryIsAnEmptyName", {"prog", "--script", nullptr, "F"}, "",
                  {"prog", "F"}},
        // Entry 0 is tested like the others.
        SplitCase{"ProgramItselfCanBeTheOption", {"--scriptX", "F"}, "X", {"F"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With a count of 0 there is not even a program entry, and the null list must not be read.
TEST(Split, NothingGivenGivesNothing) {
  const CommandLine line = SplitCommandLine(0, nullptr);
  EXPECT_EQ(line.scriptName, "");
  EXPECT_TRUE(line.arguments.empty());
}

struct ToolkitCase {
  const char* name;
  std::vector<std::string> process;
  // One flag per entry, by index; entries beyond the end of the list count as readable.
  std::vector<bool> readable;
  std::set<std::size_t> taken;  // the entries of the given list that the toolkit takes
  std::vector<std::string> expected;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ToolkitCase.
void PrintTo(const ToolkitCase& c, std::ostream* out) { *out << c.name; }

class ToolkitLeft : public ::testing::TestWithParam<ToolkitCase> {};

bool PlainStandIn(const std::string& text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (char ch : text)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-') return false;
  return true;
}

TEST_P(ToolkitLeft, MapsWhatTheToolkitLeftBackToTheProcessBytes) {
  const ToolkitCase& c = GetParam();
  const std::vector<std::string> given = StandInArguments(c.process, c.readable);
  // Fatal on a mismatch, because the loops below index both lists with the same positions.
  ASSERT_EQ(given.size(), c.process.size());
  for (std::size_t i = 0; i < given.size(); ++i) {
    // The size test comes first so that a short or empty flag list is never indexed past its end.
    if (i >= c.readable.size() || c.readable[i]) {
      EXPECT_EQ(given[i], c.process[i]) << i;
      continue;
    }
    EXPECT_TRUE(PlainStandIn(given[i])) << given[i];
    for (std::size_t j = 0; j < given.size(); ++j) {
      EXPECT_NE(given[i], c.process[j]) << i << " " << j;
      if (j != i) {
        EXPECT_NE(given[i], given[j]) << i << " " << j;
      }
    }
  }
  // Plays the toolkit by removing entries by index, not by text. For prog, --name, a, a with 1 and
  // 2 taken, the second a stays.
  std::vector<std::string> toolkitLeft;
  for (std::size_t i = 0; i < given.size(); ++i)
    if (c.taken.count(i) == 0) toolkitLeft.push_back(given[i]);
  EXPECT_EQ(ArgumentsLeftByToolkit(c.process, given, toolkitLeft), c.expected);
}

// "\xe9" is Latin-1, not text in a UTF-8 locale.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolkitLeft,
    ::testing::Values(
        ToolkitCase{"NothingTaken", {"prog", "a", "\xc3\xa9"}, {true, true, true}, {},
                    {"prog", "a", "\xc3\xa9"}},
        ToolkitCase{"OptionAndValueTaken", {"prog", "--display", ":1", "a", "--script", "s"},
                    {true, true, true, true, true, true}, {1, 2}, {"prog", "a", "--script", "s"}},
        ToolkitCase{"UnreadableStaysInPlace", {"prog", "--script", "\xe9.s", "b"},
                    {true, true, false, true}, {}, {"prog", "--script", "\xe9.s", "b"}},
        // The display's value is also a data file's name after an unreadable one.
        ToolkitCase{"ValueEqualToAFileAfterAnUnreadableOne",
                    {"prog", "--display", "V", "caf\xe9.txt", "V"}, {true, true, true, false, true},
                    {1, 2}, {"prog", "caf\xe9.txt", "V"}},
        // The toolkit sees the stand-in, so it takes that as the option's value.
        ToolkitCase{"UnreadableValueOfAnOption", {"prog", "--name", "caf\xe9.txt", "b.txt"},
                    {true, true, false, true}, {1, 2}, {"prog", "b.txt"}},
        ToolkitCase{"StandInsShunNamesLikeThem",
                    {"prog", "argument-2", "\xe9", "argument-2-", "\xff", "argument-4"},
                    {true, true, false, true, false, true}, {1, 5},
                    {"prog", "\xe9", "argument-2-", "\xff"}},
        ToolkitCase{"ValueEqualToALaterFile", {"prog", "--name", "a", "a"},
                    {true, true, true, true}, {1, 2}, {"prog", "a"}},
        ToolkitCase{"EmptyEntriesStay", {"prog", "", "a"}, {true, true, true}, {},
                    {"prog", "", "a"}},
        ToolkitCase{"NoReadableFlagsMeansReadable", {"prog", "--display", ":1", "a"}, {}, {1, 2},
                    {"prog", "a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessArguments, KeepsEveryByteAndNullAsEmptyAndGivesTheToolkitStandIns) {
  const char* entries[] = {"prog", "\xe9\x01 x", nullptr, ""};
  KeepProcessArguments(4, entries, {true, false, true, true});
  EXPECT_EQ(ProcessArguments(), (std::vector<std::string>{"prog", "\xe9\x01 x", "", ""}));
  EXPECT_EQ(ToolkitArguments(), (std::vector<std::string>{"prog", "argument-1", "", ""}));
  // A second call replaces what the first one kept, and an empty one leaves no arguments behind
  // for later tests in the same process.
  KeepProcessArguments(0, nullptr, {});
  EXPECT_TRUE(ProcessArguments().empty());
  EXPECT_TRUE(ToolkitArguments().empty());
}

}  // namespace
