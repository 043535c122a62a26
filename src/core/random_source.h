// The program's one random generator: uniform numbers in [0, 1) from a seedable engine. It starts
// from a fixed seed, so every run of the program draws the same sequence.
#pragma once

#include <cstdint>
#include <random>

namespace tb {

class RandomSource {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x03A3u;

  explicit RandomSource(std::uint64_t seed = kDefaultSeed) : m_engine(seed) {}
  void Seed(std::uint64_t seed) { m_engine.seed(seed); }
  // The next number r with 0 <= r < 1: the engine's top 53 bits, the same on every platform.
  double Next() { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 m_engine;
};

}  // namespace tb
