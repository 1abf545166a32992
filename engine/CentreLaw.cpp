#include "CentreLaw.h"

#include <cmath>

// Built with -fno-math-errno and -ffp-contract=off (see CMakeLists.txt): the loops vectorise with packed
// square roots and divisions, which round exactly like their scalar forms.

namespace
{
inline float SignTerm(float a, float b)
{
  const float s = a + b;
  return s / (std::fabs(s) + 1e-12f);
}

inline float LinearLaw(float a, float b)
{
  float p = a * b;
  if (p <= 0.0f)
    p = 0.0f;
  return SignTerm(a, b) * std::sqrt(p);
}

inline float PowerLaw(float a, float b)
{
  float g = (a * b) / (std::sqrt((a * a + b * b) * 0.5f) + 1e-12f);
  if (g <= 0.0f)
    g = 0.0f;
  return SignTerm(a, b) * g;
}
} // namespace

// An AVX build is chosen at run time where the processor has it: eight lanes instead of four, the same
// correctly rounded operations (AVX has no fused multiply-add), so the same results.
__attribute__((target_clones("avx", "default"))) void ApplyCentreLaw(float* __restrict centre,
                                                                    const float* __restrict other, int count,
                                                                    bool linear)
{
  if (linear)
  {
    for (int k = 0; k < count; ++k)
      centre[k] = LinearLaw(centre[k], other[k]);
  }
  else
  {
    for (int k = 0; k < count; ++k)
      centre[k] = PowerLaw(centre[k], other[k]);
  }
}
