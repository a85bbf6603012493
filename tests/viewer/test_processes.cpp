/*
 * Runs the test binary again as child processes: one lists the selected cases, then each case gets
 * a child of its own, one after another. An environment mark stops a child from splitting its run
 * again. The exit statuses of the children decide the overall result.
 */
#include "tests/viewer/test_processes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

constexpr char CHILD_MARK[] = "CUBESCOPE_TEST_CHILD";
constexpr char FILTER_FLAG[] = "--gtest_filter=";

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Runs this binary again with the arguments, marked as a child; with out
// given, its standard output is collected there. Returns the exit status.
int RunChild(const std::vector<std::string>& args, std::string* out) {
  int pipeEnds[2] = {-1, -1};
  if (out != nullptr && pipe(pipeEnds) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (out != nullptr) {
      dup2(pipeEnds[1], STDOUT_FILENO);
      close(pipeEnds[0]);
      close(pipeEnds[1]);
    }
    // Set after the fork, so the parent's own environment stays unmarked.
    setenv(CHILD_MARK, "1", 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
  }
  if (out != nullptr) {
    // While the parent holds a write end, read never reports end of file and the loop below would
    // hang.
    close(pipeEnds[1]);
    char chunk[4096];
    ssize_t n;
    while ((n = read(pipeEnds[0], chunk, sizeof chunk)) > 0) out->append(chunk, n);
    close(pipeEnds[0]);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // Death by a signal becomes nonzero too: signal 11 gives 139.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The full names of the selected cases from --gtest_list_tests: a line per
// suite ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."), then an indented
// line per case, each with an optional "  # GetParam() = ..." behind it.
std::vector<std::string> ParseCaseList(const std::string& listing) {
  std::vector<std::string> names;
  std::istringstream lines(listing);
  std::string line, suite;
  while (std::getline(lines, line)) {
    // Cutting here turns "  Works/0  # GetParam() = 5" under "A/B." into "A/B.Works/0".
    const std::string::size_type comment = line.find("  #");
    if (comment != std::string::npos) line.erase(comment);
    if (line.empty()) continue;
    if (line[0] != ' ') {
      suite = line;
    } else {
      names.push_back(suite + line.substr(line.find_first_not_of(' ')));
    }
  }
  return names;
}

}  // namespace

int RunCasesInChildProcesses(const std::vector<std::string>& args) {
  if (std::getenv(CHILD_MARK) != nullptr) return -1;
  for (const std::string& a : args)
    if (StartsWith(a, "--gtest_list_tests")) return -1;

  // A filter given by the user stays in this list, so only the cases it selects are named.
  std::vector<std::string> listArgs = args;
  listArgs.push_back("--gtest_list_tests");
  std::string listing;
  if (RunChild(listArgs, &listing) != 0) return -1;
  const std::vector<std::string> names = ParseCaseList(listing);
  if (names.size() <= 1) return -1;

  std::vector<std::string> caseArgs;
  for (const std::string& a : args)
    if (!StartsWith(a, FILTER_FLAG)) caseArgs.push_back(a);
  // A slot for the filter, overwritten for each case below.
  caseArgs.push_back("");
  std::vector<std::string> failed;
  for (const std::string& name : names) {
    caseArgs.back() = FILTER_FLAG + name;
    // Keeps the parent's buffered output ahead of what the child prints.
    std::fflush(stdout);
    if (RunChild(caseArgs, nullptr) != 0) failed.push_back(name);
  }
  std::printf("[==========] %zu cases, each in a process of its own.\n", names.size());
  std::printf("[  PASSED  ] %zu cases.\n", names.size() - failed.size());
  for (const std::string& name : failed) std::printf("[  FAILED  ] %s\n", name.c_str());
  return failed.empty() ? 0 : 1;
}
