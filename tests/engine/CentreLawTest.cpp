// The vectorised centre law rounds exactly like the scalar formulas, special values included (a NaN
// result as NaN, whatever its sign).
#include "CentreLaw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{

// One value at a time, through volatile, so that nothing here is vectorised.
float ScalarLaw(float a, float b, bool linear)
{
  volatile float s = a + b;
  volatile float t = s / (std::fabs(s) + 1e-12f);
  if (linear)
  {
    volatile float p = a * b;
    return t * std::sqrt(p <= 0.0f ? 0.0f : p);
  }
  volatile float g = (a * b) / (std::sqrt((a * a + b * b) * 0.5f) + 1e-12f);
  return t * (g <= 0.0f ? 0.0f : g);
}

TEST(CentreLawTest, MatchesTheScalarFormulasBitForBit)
{
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float values[] = {0.0f,  -0.0f, 1.0f,   -1.0f,  0.5f,   1e-6f, -3e-5f, 1e-20f, 1e-38f, 1e-45f,
                          3e38f, -2e19f, 1e19f, 12345.678f, inf, -inf, nan, -nan, 0.70710677f};
  std::vector<float> a, b;
  for (float x : values)
    for (float y : values)
    {
      a.push_back(x);
      b.push_back(y);
    }
  std::mt19937 rng(3);
  std::normal_distribution<float> dist(0.0f, 100.0f);
  for (int i = 0; i < 1001; ++i)
  {
    a.push_back(dist(rng));
    b.push_back(dist(rng));
  }

  for (bool linear : {false, true})
    for (size_t offset : {size_t(0), size_t(1), size_t(3)})
    {
      SCOPED_TRACE(testing::Message() << (linear ? "Linear" : "Power") << " offset " << offset);
      std::vector<float> centre(a.begin() + offset, a.end());
      const std::vector<float> other(b.begin() + offset, b.end());
      ApplyCentreLaw(centre.data(), other.data(), static_cast<int>(centre.size()), linear);
      for (size_t k = 0; k < centre.size(); ++k)
      {
        const float expected = ScalarLaw(a[k + offset], other[k], linear);
        // Which of two NaN operands an instruction passes on depends on the compiler's operand order.
        if (std::isnan(expected))
        {
          ASSERT_TRUE(std::isnan(centre[k])) << "a=" << a[k + offset] << " b=" << other[k];
          continue;
        }
        ASSERT_EQ(std::memcmp(&centre[k], &expected, sizeof(float)), 0)
            << "a=" << a[k + offset] << " b=" << other[k] << " got " << centre[k] << " expected " << expected;
      }
    }
}

// What the engine's behaviour rests on: 0 for opposite signs, a silent side or silence; a for a = b;
// NaN passes through.
TEST(CentreLawTest, ZerosIdentityAndNaN)
{
  struct Case
  {
    float a;
    float b;
    float power;
    float linear;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f, 0.0f},         {0.25f, -0.25f, 0.0f, 0.0f},   {-3.0f, 1.5f, 0.0f, 0.0f},
      {2.0f, 0.0f, 0.0f, 0.0f},         {0.0f, -7.0f, 0.0f, 0.0f},     {0.75f, 0.75f, 0.75f, 0.75f},
      {-0.125f, -0.125f, -0.125f, -0.125f}, {4.0f, 1.0f, 4.0f / std::sqrt(8.5f), 2.0f},
      {nan, 1.0f, nan, nan},            {1.0f, nan, nan, nan},
  };
  for (const Case& c : cases)
    for (bool linear : {false, true})
    {
      float centre = c.a;
      ApplyCentreLaw(&centre, &c.b, 1, linear);
      const float expected = linear ? c.linear : c.power;
      if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(centre)) << c.a << ", " << c.b;
      else
        EXPECT_FLOAT_EQ(centre, expected) << c.a << ", " << c.b << (linear ? " Linear" : " Power");
    }
}

} // namespace
