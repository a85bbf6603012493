// The scenes the benchmarks measure, the same in every benchmark binary:
// the solid 100^3 block in file order and shuffled, a million random cubes,
// and a sphere shell. Each list is built once, from a fixed seed.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace bench {

using Cube = std::array<int, 3>;
using CubeList = std::vector<Cube>;

inline std::uint64_t PackedKey(int x, int y, int z) {
  return (std::uint64_t(std::uint16_t(x)) << 32) | (std::uint64_t(std::uint16_t(y)) << 16) |
         std::uint64_t(std::uint16_t(z));
}

// 100 x 100 x 100 cubes, z fastest: the order in which a program writes a
// block row by row. 941,192 of them are enclosed on all six sides.
inline const CubeList& BlockCubes() {
  static const CubeList cubes = [] {
    CubeList list;
    list.reserve(1000000);
    for (int x = 0; x < 100; ++x)
      for (int y = 0; y < 100; ++y)
        for (int z = 0; z < 100; ++z) list.push_back({x, y, z});
    return list;
  }();
  return cubes;
}

// The same cubes in random order: no neighbour follows its neighbour.
inline const CubeList& ShuffledBlockCubes() {
  static const CubeList cubes = [] {
    CubeList list = BlockCubes();
    std::shuffle(list.begin(), list.end(), std::mt19937(20261221));
    return list;
  }();
  return cubes;
}

// A million distinct cubes scattered over [-2000, 2000] in each axis.
inline const CubeList& RandomCubes() {
  static const CubeList cubes = [] {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> coordinate(-2000, 2000);
    std::unordered_set<std::uint64_t> seen;
    CubeList list;
    list.reserve(1000000);
    while (list.size() < 1000000) {
      const Cube c = {coordinate(random), coordinate(random), coordinate(random)};
      if (seen.insert(PackedKey(c[0], c[1], c[2])).second) list.push_back(c);
    }
    return list;
  }();
  return cubes;
}

// The cubes whose corner lies at a distance in [281, 282) from the origin:
// a closed shell one cube thick, 996,618 cubes, listed x, y, z nested.
inline const CubeList& SphereShellCubes() {
  static const CubeList cubes = [] {
    constexpr long OUTER_RADIUS = 282;
    constexpr long INNER_RADIUS = OUTER_RADIUS - 1;
    CubeList list;
    for (int x = -OUTER_RADIUS; x <= OUTER_RADIUS; ++x)
      for (int y = -OUTER_RADIUS; y <= OUTER_RADIUS; ++y)
        for (int z = -OUTER_RADIUS; z <= OUTER_RADIUS; ++z) {
          const long d = long(x) * x + long(y) * y + long(z) * z;
          if (d >= INNER_RADIUS * INNER_RADIUS && d < OUTER_RADIUS * OUTER_RADIUS)
            list.push_back({x, y, z});
        }
    return list;
  }();
  return cubes;
}

// Writes the cubes as a data file, one "(x,y,z)" per line; returns its size
// in bytes.
inline std::int64_t WriteCellFile(const std::string& path, const CubeList& cubes) {
  std::ofstream out(path, std::ios::binary);
  for (const Cube& c : cubes) out << '(' << c[0] << ',' << c[1] << ',' << c[2] << ")\n";
  out.close();
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return static_cast<std::int64_t>(in.tellg());
}

}  // namespace bench
