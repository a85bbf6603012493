// Reading and preparing large data files, beside a plain baseline on the
// same bytes: the whole file in memory, std::from_chars after each "(", an
// absl hash table of packed cubes, and three forward lookups per cube.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <absl/container/flat_hash_map.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/bench_scenes.h"
#include "scene/cubical_scene.h"

namespace {

struct DataFile {
  std::string path;
  std::int64_t bytes = 0;
  int cubes = 0;
};

std::vector<std::string>& WrittenFiles() {
  static std::vector<std::string> paths;
  return paths;
}

DataFile WriteDataFile(const char* name, const bench::CubeList& cubes) {
  DataFile file;
  file.path = "/tmp/" + std::string(name) + "_" + std::to_string(getpid()) + ".txt";
  file.bytes = bench::WriteCellFile(file.path, cubes);
  file.cubes = static_cast<int>(cubes.size());
  WrittenFiles().push_back(file.path);
  return file;
}

const DataFile& BlockFile() {
  static const DataFile file = WriteDataFile("scene_bench_block", bench::BlockCubes());
  return file;
}

const DataFile& ShuffledBlockFile() {
  static const DataFile file =
      WriteDataFile("scene_bench_shuffled_block", bench::ShuffledBlockCubes());
  return file;
}

const DataFile& RandomFile() {
  static const DataFile file = WriteDataFile("scene_bench_random", bench::RandomCubes());
  return file;
}

const DataFile& SphereFile() {
  static const DataFile file = WriteDataFile("scene_bench_sphere", bench::SphereShellCubes());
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

// The cubes keep their order of first appearance; each maps to its index,
// so that one lookup towards +x, +y and +z settles the faces of both cubes.
void Baseline(benchmark::State& state, const DataFile& file) {
  for (auto _ : state) {
    std::ifstream in(file.path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    absl::flat_hash_map<std::uint64_t, int> index;
    std::vector<std::uint64_t> cubes;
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
      const std::uint64_t key = bench::PackedKey(c[0], c[1], c[2]);
      if (index.emplace(key, static_cast<int>(cubes.size())).second) cubes.push_back(key);
    }
    std::vector<unsigned char> flags(cubes.size(), 63);
    for (std::size_t i = 0; i < cubes.size(); ++i) {
      const std::uint64_t key = cubes[i];
      for (int axis = 0; axis < 3; ++axis) {
        // One more in the axis's 16-bit field, wrapping within the field.
        const int shift = 32 - 16 * axis;
        const std::uint64_t field = (key >> shift) & 0xFFFF;
        const std::uint64_t next =
            (key & ~(std::uint64_t(0xFFFF) << shift)) | (((field + 1) & 0xFFFF) << shift);
        const auto found = index.find(next);
        if (found == index.end()) continue;
        flags[i] &= static_cast<unsigned char>(~(1 << (2 * axis)));
        flags[found->second] &= static_cast<unsigned char>(~(2 << (2 * axis)));
      }
    }
    benchmark::DoNotOptimize(flags.data());
    if (static_cast<int>(cubes.size()) != file.cubes) state.SkipWithError("cubes lost");
  }
  Report(state, file);
}

void BM_ReadAndPrepareBlock(benchmark::State& state) { ReadAndPrepare(state, BlockFile()); }
void BM_BaselineBlock(benchmark::State& state) { Baseline(state, BlockFile()); }
void BM_ReadAndPrepareShuffledBlock(benchmark::State& state) {
  ReadAndPrepare(state, ShuffledBlockFile());
}
void BM_BaselineShuffledBlock(benchmark::State& state) { Baseline(state, ShuffledBlockFile()); }
void BM_ReadAndPrepareRandom(benchmark::State& state) { ReadAndPrepare(state, RandomFile()); }
void BM_BaselineRandom(benchmark::State& state) { Baseline(state, RandomFile()); }
void BM_ReadAndPrepareSphere(benchmark::State& state) { ReadAndPrepare(state, SphereFile()); }
void BM_BaselineSphere(benchmark::State& state) { Baseline(state, SphereFile()); }

BENCHMARK(BM_ReadAndPrepareBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndPrepareShuffledBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineShuffledBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndPrepareRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndPrepareSphere)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineSphere)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const std::string& path : WrittenFiles()) std::remove(path.c_str());
  return 0;
}
