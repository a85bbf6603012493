// A 1,000,000-line script through the script's run loop, its log written to
// a real file: flushed before every command that can block (as the viewer
// runs), against a log that is written only when its buffer fills (the
// baseline). The window's part does nothing, so the figures are the run
// loop's and the log's own cost.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "viewer/script_reader.h"
#include "viewer/view_state.h"

namespace {

constexpr int SCRIPT_LINES = 1000000;

class NoEffects : public ScriptEffects {
 public:
  long long calls = 0;
  void Render() override { ++calls; }
  void SaveImage(const std::string&) override { ++calls; }
  void UpdateProjection() override { ++calls; }
  void Close() override { ++calls; }
  void Sleep(int) override { ++calls; }
};

// A file buffer whose flush does nothing: the log reaches the file only
// when the buffer is full and at the end, as before the flushes.
class UnflushedFileBuf : public std::filebuf {
 protected:
  int sync() override { return 0; }
};

// Every command of the table; blocking is the share of lines that flush.
std::string MakeScript(int blockingEvery) {
  const char* plain[] = {"bgcolor #FF8000", "rotate 1.5 -2",   "magnification 0.25",
                         "reset rotation",  "; a comment",     "background 10 20 30",
                         "rotate 0.5",      "unknown command", "magnification -0.25"};
  const char* blocking[] = {"paint", "delay 1", "save frame.png", "show"};
  std::string script;
  int p = 0, b = 0;
  for (int i = 0; i < SCRIPT_LINES; ++i) {
    if (blockingEvery > 0 && i % blockingEvery == 0) {
      script += blocking[b++ % 4];
    } else {
      script += plain[p++ % 9];
    }
    script += '\n';
  }
  return script;
}

std::string LogPath() { return "/tmp/script_bench_" + std::to_string(getpid()) + ".log"; }

void RunOnce(const std::string& script, std::ostream& log) {
  ResetRotation();
  magnificationExponent = 0;
  std::istringstream in(script);
  NoEffects effects;
  RunScriptStream(in, log, effects);
  benchmark::DoNotOptimize(effects.calls);
}

void Flushed(benchmark::State& state) {
  const std::string script = MakeScript(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ofstream log(LogPath(), std::ios::out | std::ios::trunc);
    RunOnce(script, log);
  }
  std::remove(LogPath().c_str());
  state.SetItemsProcessed(state.iterations() * SCRIPT_LINES);
}

void Unflushed(benchmark::State& state) {
  const std::string script = MakeScript(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    UnflushedFileBuf buffer;
    buffer.open(LogPath(), std::ios::out | std::ios::trunc);
    std::ostream log(&buffer);
    RunOnce(script, log);
  }
  std::remove(LogPath().c_str());
  state.SetItemsProcessed(state.iterations() * SCRIPT_LINES);
}

// Argument: one line in that many blocks (0: none). 10 is a script that
// paints or saves every tenth line; 1 is nothing but blocking commands.
BENCHMARK(Unflushed)->Arg(0)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Flushed)->Arg(0)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
