/*
 * Array loops for the audio block, which convert samples between double and single precision and
 * compute the levels that the gate's envelopes follow.
 */
#include "BlockKernels.h"

#include <cmath>

// Built with -fno-math-errno and -ffp-contract=off (see CMakeLists.txt): the loops vectorise with packed
// square roots, and no multiply-add is fused.

namespace
{
// Six square roots halve the exponent six times, giving the power 1/64; 0 and 1 stay as they are.
inline float Root64(float x)
{
  for (int root = 0; root < 6; ++root)
    x = std::sqrt(x);
  return x;
}
} // namespace

// The program picks the AVX or the baseline clone by the processor it runs on. __restrict obliges
// callers to pass arrays that do not overlap.
__attribute__((target_clones("avx", "default"))) void ToFloat(const double* __restrict in, float* __restrict out,
                                                               int n)
{
  for (int i = 0; i < n; ++i)
    out[i] = static_cast<float>(in[i]);
}

__attribute__((target_clones("avx", "default"))) void ToDouble(const float* __restrict in, double* __restrict out,
                                                                int n)
{
  for (int i = 0; i < n; ++i)
    out[i] = static_cast<double>(in[i]);
}

__attribute__((target_clones("avx", "default"))) void GateLevels(const float* __restrict center,
                                                                  const float* __restrict dryL,
                                                                  const float* __restrict dryR, int n,
                                                                  float* __restrict centerLevel,
                                                                  float* __restrict inputLevel)
{
  // A NaN or infinite sample passes through into its level; FollowEnvelopes deals with it.
  for (int i = 0; i < n; ++i)
    centerLevel[i] = Root64(std::fabs(center[i]));
  for (int i = 0; i < n; ++i)
  {
    // Doubling by addition is exact short of overflow: 0.25 on both sides gives 0.5, then 1, and a
    // level of 1.
    const float drySum = dryL[i] + dryR[i];
    inputLevel[i] = Root64(std::fabs(drySum + drySum));
  }
}
