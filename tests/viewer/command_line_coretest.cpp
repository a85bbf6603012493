// The "--script" option is taken out of the command line; every other
// argument, the program first, stays in order for the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/command_line.h"

namespace {

struct SplitCase {
  const char* name;
  std::vector<const char*> entries;
  std::string script;
  std::vector<std::string> remaining;
};

// Failures and test lists name the case, not its bytes.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, TakesOutTheScriptOption) {
  const SplitCase& c = GetParam();
  const CommandLine line = SplitCommandLine(static_cast<int>(c.entries.size()), c.entries.data());
  EXPECT_EQ(line.scriptName, c.script);
  EXPECT_EQ(line.arguments, c.remaining);
}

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

TEST(Split, NothingGivenGivesNothing) {
  const CommandLine line = SplitCommandLine(0, nullptr);
  EXPECT_EQ(line.scriptName, "");
  EXPECT_TRUE(line.arguments.empty());
}

struct ToolkitCase {
  const char* name;
  std::vector<std::string> process;
  std::vector<bool> readable;
  std::vector<std::string> toolkitLeft;
  std::vector<std::string> expected;
};

void PrintTo(const ToolkitCase& c, std::ostream* out) { *out << c.name; }

class ToolkitLeft : public ::testing::TestWithParam<ToolkitCase> {};

TEST_P(ToolkitLeft, KeepsTheProcessBytesLessTheToolkitsOptions) {
  const ToolkitCase& c = GetParam();
  EXPECT_EQ(ArgumentsLeftByToolkit(c.process, c.readable, c.toolkitLeft), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolkitLeft,
    ::testing::Values(
        ToolkitCase{"NothingTaken", {"prog", "a", "\xc3\xa9"}, {true, true, true},
                    {"prog", "a", "\xc3\xa9"}, {"prog", "a", "\xc3\xa9"}},
        ToolkitCase{"OptionAndValueTaken", {"prog", "--display", ":1", "a", "--script", "s"},
                    {true, true, true, true, true, true}, {"prog", "a", "--script", "s"},
                    {"prog", "a", "--script", "s"}},
        // A name the toolkit could not read was never in its list.
        ToolkitCase{"UnreadableStaysInPlace", {"prog", "--script", "\xe9.s", "b"},
                    {true, true, false, true}, {"prog", "--script", "b"},
                    {"prog", "--script", "\xe9.s", "b"}},
        ToolkitCase{"UnreadableNextToATakenOption", {"prog", "\xe9", "--name", "x", "\xff"},
                    {true, false, true, true, false}, {"prog"}, {"prog", "\xe9", "\xff"}},
        ToolkitCase{"ValueEqualToALaterFile", {"prog", "--name", "a", "a"},
                    {true, true, true, true}, {"prog", "a"}, {"prog", "a"}},
        ToolkitCase{"EmptyEntriesStay", {"prog", "", "a"}, {true, true, true}, {"prog", "", "a"},
                    {"prog", "", "a"}},
        ToolkitCase{"NoReadableFlagsMeansReadable", {"prog", "--display", ":1", "a"}, {},
                    {"prog", "a"}, {"prog", "a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessArguments, KeepsEveryByteAndNullAsEmpty) {
  const char* entries[] = {"prog", "\xe9\x01 x", nullptr, ""};
  KeepProcessArguments(4, entries);
  EXPECT_EQ(ProcessArguments(), (std::vector<std::string>{"prog", "\xe9\x01 x", "", ""}));
  KeepProcessArguments(0, nullptr);
  EXPECT_TRUE(ProcessArguments().empty());
}

}  // namespace
