// Reading and preparing large data files, beside a plain baseline that
// parses the same bytes with std::from_chars into a hash set and computes
// the same six-neighbour face flags.
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "scene/cubical_scene.h"

namespace {

std::uint64_t Key(int x, int y, int z) {
  return (std::uint64_t(std::uint16_t(x)) << 32) | (std::uint64_t(std::uint16_t(y)) << 16) |
         std::uint64_t(std::uint16_t(z));
}

struct DataFile {
  std::string path;
  std::int64_t bytes = 0;
  int cubes = 0;
};

DataFile WriteDataFile(const char* name, const std::vector<std::array<int, 3>>& cubes) {
  DataFile file;
  file.path = "/tmp/" + std::string(name) + "_" + std::to_string(getpid()) + ".txt";
  std::ofstream out(file.path);
  for (const auto& c : cubes) out << '(' << c[0] << ',' << c[1] << ',' << c[2] << ")\n";
  out.close();
  std::ifstream in(file.path, std::ios::binary | std::ios::ate);
  file.bytes = in.tellg();
  file.cubes = static_cast<int>(cubes.size());
  return file;
}

// The 100 x 100 x 100 block, one cube per line.
const DataFile& BlockFile() {
  static const DataFile file = [] {
    std::vector<std::array<int, 3>> cubes;
    for (int x = 0; x < 100; ++x)
      for (int y = 0; y < 100; ++y)
        for (int z = 0; z < 100; ++z) cubes.push_back({x, y, z});
    return WriteDataFile("scene_bench_block", cubes);
  }();
  return file;
}

// A million cubes scattered over [-2000, 2000] in each axis.
const DataFile& RandomFile() {
  static const DataFile file = [] {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> coordinate(-2000, 2000);
    std::unordered_set<std::uint64_t> seen;
    std::vector<std::array<int, 3>> cubes;
    while (cubes.size() < 1000000) {
      const std::array<int, 3> c = {coordinate(random), coordinate(random), coordinate(random)};
      if (seen.insert(Key(c[0], c[1], c[2])).second) cubes.push_back(c);
    }
    return WriteDataFile("scene_bench_random", cubes);
  }();
  return file;
}

void Report(benchmark::State& state, const DataFile& file) {
  state.SetBytesProcessed(state.iterations() * file.bytes);
  state.counters["per_cube"] = benchmark::Counter(
      file.cubes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ReadAndPrepare(benchmark::State& state, const DataFile& file) {
  for (auto _ : state) {
    CubicalScene s;
    ReadCellFile(s, file.path.c_str());
    PrepareScene(s);
    benchmark::DoNotOptimize(s.faceFlags);
    if (s.cellSets[3].pointCount != file.cubes) state.SkipWithError("cubes lost");
  }
  Report(state, file);
}

// The whole file in memory, three numbers after each "(", a hash set of the
// cubes in reading order, then the six lookups per cube.
void Baseline(benchmark::State& state, const DataFile& file) {
  for (auto _ : state) {
    std::ifstream in(file.path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unordered_set<std::uint64_t> set;
    std::vector<std::array<int, 3>> cubes;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
      if (*p != '(') {
        ++p;
        continue;
      }
      int c[3];
      ++p;
      for (int k = 0; k < 3; ++k) {
        p = std::from_chars(p, end, c[k]).ptr + 1;  // past the "," or ")"
      }
      if (set.insert(Key(c[0], c[1], c[2])).second) cubes.push_back({c[0], c[1], c[2]});
    }
    std::vector<unsigned char> flags(cubes.size());
    for (std::size_t i = 0; i < cubes.size(); ++i) {
      const auto& c = cubes[i];
      unsigned char f = 0;
      for (int j = 0; j < 6; ++j) {
        int q[3] = {c[0], c[1], c[2]};
        q[j / 2] += (j % 2 == 0) ? 1 : -1;
        if (!set.count(Key(q[0], q[1], q[2]))) f |= static_cast<unsigned char>(1 << j);
      }
      flags[i] = f;
    }
    benchmark::DoNotOptimize(flags.data());
    if (static_cast<int>(cubes.size()) != file.cubes) state.SkipWithError("cubes lost");
  }
  Report(state, file);
}

void BM_ReadAndPrepareBlock(benchmark::State& state) { ReadAndPrepare(state, BlockFile()); }
void BM_BaselineBlock(benchmark::State& state) { Baseline(state, BlockFile()); }
void BM_ReadAndPrepareRandom(benchmark::State& state) { ReadAndPrepare(state, RandomFile()); }
void BM_BaselineRandom(benchmark::State& state) { Baseline(state, RandomFile()); }

BENCHMARK(BM_ReadAndPrepareBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndPrepareRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineRandom)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(BlockFile().path.c_str());
  std::remove(RandomFile().path.c_str());
  return 0;
}
