// Speed of the point set and the cell reader, beside standard-library
// baselines on the same data:
//  - PointSet<Coord>::Add of 1,000,000 distinct points, against
//    std::unordered_set<uint64_t> insertion of the same points packed into
//    48 bits; then six neighbour lookups per point, as the face test does.
//  - ReadCell over a 10 MB file of cubes "(x,y,z)", one per line, against a
//    std::from_chars loop over the same bytes.
// The time_per_op counters give the time per added point or per lookup;
// probes_per_lookup comes from the set's own statistics.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "pointsets/cell_syntax.h"
#include "pointsets/point_set.h"

namespace {

typedef std::vector<Coord> Points;  // x, y, z of each point in turn

const int POINT_COUNT = 1000000;

uint64_t Pack(const Coord* p) {
  return uint64_t(uint16_t(p[0])) | uint64_t(uint16_t(p[1])) << 16 |
         uint64_t(uint16_t(p[2])) << 32;
}

// A 100 x 100 x 100 block, x fastest.
const Points& BlockPoints() {
  static Points points = [] {
    Points p;
    p.reserve(3 * POINT_COUNT);
    for (int z = 0; z < 100; ++z)
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) p.insert(p.end(), {Coord(x), Coord(y), Coord(z)});
    return p;
  }();
  return points;
}

// Distinct uniform random points in [-2000, 2000]^3 from a fixed seed.
const Points& RandomPoints() {
  static Points points = [] {
    Points p;
    p.reserve(3 * POINT_COUNT);
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> coordinate(-2000, 2000);
    std::unordered_set<uint64_t> seen;
    while (int(p.size()) < 3 * POINT_COUNT) {
      Coord q[3] = {Coord(coordinate(random)), Coord(coordinate(random)),
                    Coord(coordinate(random))};
      if (seen.insert(Pack(q)).second) p.insert(p.end(), q, q + 3);
    }
    return p;
  }();
  return points;
}

const Points& PointsFor(const benchmark::State& state) {
  return state.range(0) == 0 ? BlockPoints() : RandomPoints();
}

// A counter that shows the time per operation ("n" for nanoseconds).
benchmark::Counter TimePerOp(double operationsPerIteration) {
  return benchmark::Counter(operationsPerIteration,
                            benchmark::Counter::kIsIterationInvariantRate |
                                benchmark::Counter::kInvert);
}

void NameSets(benchmark::internal::Benchmark* b) {
  b->ArgName("random")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

void BM_PointSetAdd(benchmark::State& state) {
  const Points& points = PointsFor(state);
  double probes = 0, lookups = 0;
  for (auto _ : state) {
    PointSet<Coord> set;
    set.SetDimension(3);
    for (int k = 0; k < POINT_COUNT; ++k) set.Add(&points[3 * k]);
    benchmark::DoNotOptimize(set.pointCount);
    probes = set.stats->probeCount;
    lookups = set.stats->lookupCount;
  }
  state.counters["time_per_op"] = TimePerOp(POINT_COUNT);
  state.counters["probes_per_lookup"] = probes / lookups;
}
BENCHMARK(BM_PointSetAdd)->Apply(NameSets);

void BM_UnorderedSetInsert(benchmark::State& state) {
  const Points& points = PointsFor(state);
  for (auto _ : state) {
    std::unordered_set<uint64_t> set;
    for (int k = 0; k < POINT_COUNT; ++k) set.insert(Pack(&points[3 * k]));
    benchmark::DoNotOptimize(set.size());
  }
  state.counters["time_per_op"] = TimePerOp(POINT_COUNT);
}
BENCHMARK(BM_UnorderedSetInsert)->Apply(NameSets);

const int NEIGHBOURS[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                              {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};

void BM_PointSetFindNeighbours(benchmark::State& state) {
  const Points& points = PointsFor(state);
  PointSet<Coord> set;
  set.SetDimension(3);
  for (int k = 0; k < POINT_COUNT; ++k) set.Add(&points[3 * k]);
  int32_t probesBefore = set.stats->probeCount;
  int32_t lookupsBefore = set.stats->lookupCount;
  long found = 0;
  for (auto _ : state) {
    for (int k = 0; k < POINT_COUNT; ++k) {
      const Coord* p = &points[3 * k];
      for (const int* d : NEIGHBOURS) {
        Coord q[3] = {Coord(p[0] + d[0]), Coord(p[1] + d[1]), Coord(p[2] + d[2])};
        found += set.Find(q) >= 0;
      }
    }
  }
  benchmark::DoNotOptimize(found);
  state.counters["time_per_op"] = TimePerOp(6.0 * POINT_COUNT);
  state.counters["probes_per_lookup"] =
      double(set.stats->probeCount - probesBefore) /
      double(set.stats->lookupCount - lookupsBefore);
}
BENCHMARK(BM_PointSetFindNeighbours)->Apply(NameSets);

void BM_UnorderedSetFindNeighbours(benchmark::State& state) {
  const Points& points = PointsFor(state);
  std::unordered_set<uint64_t> set;
  for (int k = 0; k < POINT_COUNT; ++k) set.insert(Pack(&points[3 * k]));
  long found = 0;
  for (auto _ : state) {
    for (int k = 0; k < POINT_COUNT; ++k) {
      const Coord* p = &points[3 * k];
      for (const int* d : NEIGHBOURS) {
        Coord q[3] = {Coord(p[0] + d[0]), Coord(p[1] + d[1]), Coord(p[2] + d[2])};
        found += set.count(Pack(q));
      }
    }
  }
  benchmark::DoNotOptimize(found);
  state.counters["time_per_op"] = TimePerOp(6.0 * POINT_COUNT);
}
BENCHMARK(BM_UnorderedSetFindNeighbours)->Apply(NameSets);

bool cubeFileWritten = false;

// A 10 MB file of the random cubes, one "(x,y,z)" per line.
const std::string& CubeFile() {
  static std::string name = [] {
    const Points& points = RandomPoints();
    std::string text;
    for (int k = 0; text.size() < 10 * 1000 * 1000; k = (k + 1) % POINT_COUNT)
      text += "(" + std::to_string(points[3 * k]) + "," +
              std::to_string(points[3 * k + 1]) + "," +
              std::to_string(points[3 * k + 2]) + ")\n";
    std::string path =
        (std::filesystem::temp_directory_path() / "pointset_bench_cubes.txt").string();
    std::ofstream(path, std::ios::binary) << text;
    cubeFileWritten = true;
    return path;
  }();
  return name;
}

int64_t FileSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in.tellg();
}

void BM_ReadCellFromFile(benchmark::State& state) {
  const std::string& path = CubeFile();
  long sum = 0;
  for (auto _ : state) {
    std::ifstream in(path);
    Coord left[99], right[99];
    int n;
    while ((n = ReadCell(in, left, right, 99)) != 0) sum += left[0] + n;
  }
  benchmark::DoNotOptimize(sum);
  state.SetBytesProcessed(state.iterations() * FileSize(path));
}
BENCHMARK(BM_ReadCellFromFile)->Unit(benchmark::kMillisecond);

// The bytes are read into memory inside the loop as well, so that both
// readers pay for the file.
void BM_FromCharsFromFile(benchmark::State& state) {
  const std::string& path = CubeFile();
  long sum = 0;
  std::string bytes;
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    bytes.resize(FileSize(path));
    size_t got = std::fread(&bytes[0], 1, bytes.size(), file);
    std::fclose(file);
    const char* p = bytes.data();
    const char* end = p + got;
    int coords[3];
    int count = 0;
    while (p < end) {
      if (*p == '-' || (*p >= '0' && *p <= '9')) {
        int value = 0;
        p = std::from_chars(p, end, value).ptr;
        coords[count++] = value;
        if (count == 3) {
          sum += coords[0] + coords[1] + coords[2];
          count = 0;
        }
      } else {
        ++p;
      }
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetBytesProcessed(state.iterations() * FileSize(path));
}
BENCHMARK(BM_FromCharsFromFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (cubeFileWritten) std::remove(CubeFile().c_str());
  return 0;
}
