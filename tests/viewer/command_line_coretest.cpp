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

}  // namespace
