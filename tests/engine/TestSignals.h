#pragma once
// Test signals and a bit-exact comparison for the engine's tests.

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

// Uniform noise in [-amplitude, amplitude], the same for the same seed.
inline std::vector<float> Noise(size_t n, uint32_t seed, float amplitude = 1.0f)
{
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> dist(-amplitude, amplitude);
  std::vector<float> v(n);
  for (auto& x : v)
    x = dist(rng);
  return v;
}

inline bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
{
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}
