// Reading and preparing large data files, beside a plain baseline on the
// same bytes: the whole file in memory, std::from_chars after each "(", an
// absl hash set of packed cubes, and three forward lookups per cube.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <absl/container/flat_hash_set.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/bench_scenes.h"
#include "scene/cubical_scene.h"

namespace {

using CubeKeys = absl::flat_hash_set<std::uint64_t>;

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string text(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

// One "(" begins each cube; the key of every cube goes into the set.
CubeKeys ReadCubeKeys(const std::string& text) {
  CubeKeys cubes;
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
    cubes.insert(bench::PackedKey(c[0], c[1], c[2]));
  }
  return cubes;
}

// The key one step towards +x, +y or +z, wrapping within the axis's 16-bit
// field so that -1 + 1 does not carry into the next field.
std::uint64_t NextKey(std::uint64_t key, int axis) {
  const int shift = 32 - 16 * axis;
  const std::uint64_t field = (key >> shift) & 0xFFFF;
  return (key & ~(std::uint64_t(0xFFFF) << shift)) | (((field + 1) & 0xFFFF) << shift);
}

// A set cannot name the neighbour whose negative face a lookup covers, so
// the baseline counts the exposed faces instead of flagging them: six per
// cube, less two for every pair of neighbours, each pair found once from
// its negative side. Walking the set itself beat keeping the cubes in file
// order beside it.
long ExposedFaces(const CubeKeys& cubes) {
  long pairs = 0;
  for (const std::uint64_t key : cubes)
    for (int axis = 0; axis < 3; ++axis) pairs += cubes.contains(NextKey(key, axis));
  return 6 * static_cast<long>(cubes.size()) - 2 * pairs;
}

long VisibleFaces(const CubicalScene& s) {
  long faces = 0;
  for (int i = 0; i < s.cellSets[3].pointCount; ++i) faces += __builtin_popcount(s.faceFlags[i]);
  return faces;
}

struct DataFile {
  std::string path;
  std::int64_t bytes = 0;
  int cubes = 0;
  // The scene's face flags agree with the baseline's count of exposed faces.
  bool facesAgree = false;
};

std::vector<std::string>& WrittenFiles() {
  static std::vector<std::string> paths;
  return paths;
}

// Writes the file and checks, once and untimed, that both sides find the
// same faces.
DataFile WriteDataFile(const char* name, const bench::CubeList& cubes) {
  DataFile file;
  file.path = "/tmp/" + std::string(name) + "_" + std::to_string(getpid()) + ".txt";
  file.bytes = bench::WriteCellFile(file.path, cubes);
  file.cubes = static_cast<int>(cubes.size());
  WrittenFiles().push_back(file.path);
  CubicalScene s;
  ReadCellFile(s, file.path.c_str());
  PrepareScene(s);
  file.facesAgree = VisibleFaces(s) == ExposedFaces(ReadCubeKeys(ReadWholeFile(file.path)));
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
  if (!file.facesAgree) {
    state.SkipWithError("face flags differ from the baseline's count");
    return;
  }
  for (auto _ : state) {
    CubicalScene s;
    ReadCellFile(s, file.path.c_str());
    PrepareScene(s);
    benchmark::DoNotOptimize(s.faceFlags);
    if (s.cellSets[3].pointCount != file.cubes) state.SkipWithError("cubes lost");
  }
  Report(state, file);
}

void Baseline(benchmark::State& state, const DataFile& file) {
  for (auto _ : state) {
    const CubeKeys cubes = ReadCubeKeys(ReadWholeFile(file.path));
    long faces = ExposedFaces(cubes);
    benchmark::DoNotOptimize(faces);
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
