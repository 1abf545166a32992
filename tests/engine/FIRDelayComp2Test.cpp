// The dry delay line: an exact delay of d samples, shared by both channels, restarted by clear and set-up.
#include "FIRDelayComp2.h"

#include "RestartCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace
{

struct Pair
{
  float left;
  float right;
};

Pair Step(FIRDelayComp2& line, float left, float right)
{
  Pair out{-1.0f, -1.0f};
  line.Process2(left, right, out.left, out.right);
  return out;
}

// Feeds the ramp first, first + 1, ... on the left and its negative on the right for count calls and
// checks that the pair of call n is that of call n - d, silence for the first d calls.
void ExpectRampDelayedBy(FIRDelayComp2& line, int d, int count, float first)
{
  for (int n = 0; n < count; ++n)
  {
    const float x = first + static_cast<float>(n);
    const Pair out = Step(line, x, -x);
    const float expected = n < d ? 0.0f : first + static_cast<float>(n - d);
    ASSERT_EQ(out.left, expected) << "call " << n;
    ASSERT_EQ(out.right, -expected) << "call " << n;
  }
}

class FIRDelayComp2Lengths : public ::testing::TestWithParam<int>
{
};

TEST_P(FIRDelayComp2Lengths, DelaysBothChannelsByExactlyTheLength)
{
  const int d = GetParam();
  FIRDelayComp2 line;
  line.SetUpDelay(d);
  ExpectRampDelayedBy(line, d, 3 * d + 7, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Delays, FIRDelayComp2Lengths, ::testing::Values(1, 2, 3, 4096, 8192, 16384));

// Whatever interrupts a running stream, the next calls are silent for the new delay, then delayed by it.
class FIRDelayComp2Restarts : public ::testing::TestWithParam<Restart>
{
};

TEST_P(FIRDelayComp2Restarts, SilenceThenTheNewDelay)
{
  const Restart r = GetParam();
  FIRDelayComp2 line;
  line.SetUpDelay(r.before);
  // Stop part-way round the circle, so that the index is not at the start.
  ExpectRampDelayedBy(line, r.before, r.before + r.before / 3 + 1, 1.0f);
  if (r.clearOnly)
    line.ClearAudioBuffers();
  else
    line.SetUpDelay(r.after);
  ExpectRampDelayedBy(line, r.after, 3 * r.after + 5, 1000.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FIRDelayComp2Restarts,
                         ::testing::Values(Restart{"Clear", 4096, 4096, true}, Restart{"SameLength", 4096, 4096, false},
                                           Restart{"Smaller", 16384, 4096, false},
                                           Restart{"Larger", 4096, 8192, false}, Restart{"ToOne", 8, 1, false},
                                           Restart{"FromOne", 1, 8, false}),
                         RestartName);

uint32_t Bits(float x)
{
  uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

float FromBits(uint32_t u)
{
  float x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

TEST(FIRDelayComp2Test, NonFiniteAndSpecialValuesPassBitForBitAndTouchNothingElse)
{
  const std::vector<float> specials = {std::numeric_limits<float>::quiet_NaN(),
                                       FromBits(0x7fc12345u), // NaN with a payload
                                       FromBits(0xffa00001u), // negative NaN
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       -0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max()};
  constexpr int d = 5;
  FIRDelayComp2 line;
  line.SetUpDelay(d);
  // Special values on every third call, in opposite order on the right; ordinary samples in between.
  const int count = static_cast<int>(specials.size()) * 3 + 2 * d;
  std::vector<Pair> in(count);
  for (int n = 0; n < count; ++n)
  {
    const size_t s = static_cast<size_t>(n / 3);
    const bool special = n % 3 == 0 && s < specials.size();
    in[n] = special ? Pair{specials[s], specials[specials.size() - 1 - s]} : Pair{0.25f * n, -0.5f * n};
  }
  for (int n = 0; n < count; ++n)
  {
    const Pair out = Step(line, in[n].left, in[n].right);
    const Pair expected = n < d ? Pair{0.0f, 0.0f} : in[n - d];
    ASSERT_EQ(Bits(out.left), Bits(expected.left)) << "call " << n;
    ASSERT_EQ(Bits(out.right), Bits(expected.right)) << "call " << n;
  }
}

// A line without storage returns silence, stores nothing and stays within its (empty) arrays; a later
// set-up makes it an ordinary delay line.
struct NoStorage
{
  const char* name;
  std::vector<int> setUps;
};

void PrintTo(const NoStorage& c, std::ostream* os) { *os << c.name; }

class FIRDelayComp2WithoutStorage : public ::testing::TestWithParam<NoStorage>
{
};

TEST_P(FIRDelayComp2WithoutStorage, ReturnsSilenceUntilSetUp)
{
  FIRDelayComp2 line;
  for (int d : GetParam().setUps)
    line.SetUpDelay(d);
  line.ClearAudioBuffers();
  for (int n = 0; n < 40; ++n)
  {
    const Pair out = Step(line, 1.0f + n, -1.0f - n);
    ASSERT_EQ(Bits(out.left), Bits(0.0f)) << "call " << n;
    ASSERT_EQ(Bits(out.right), Bits(0.0f)) << "call " << n;
  }
  const std::vector<float> in(9, 1.0f);
  std::vector<float> outL(9, -1.0f), outR(9, -1.0f);
  line.ProcessRun(in.data(), in.data(), outL.data(), outR.data(), 9);
  EXPECT_EQ(outL, std::vector<float>(9, 0.0f));
  EXPECT_EQ(outR, std::vector<float>(9, 0.0f));
  line.ClearAudioBuffers();
  line.SetUpDelay(3);
  ExpectRampDelayedBy(line, 3, 20, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FIRDelayComp2WithoutStorage,
                         ::testing::Values(NoStorage{"NeverSetUp", {}}, NoStorage{"Zero", {0}},
                                           NoStorage{"Negative", {-5}}, NoStorage{"ShrunkToZero", {8, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ProcessRun is Process2 call by call, for runs that end before, at and after the index wraps, and
// copies every value bit for bit.
struct RunCase
{
  int delay;
  std::vector<int> counts; // asked for in turn, cycling
};

void PrintTo(const RunCase& c, std::ostream* os)
{
  *os << "delay " << c.delay << ", counts";
  for (int count : c.counts)
    *os << " " << count;
}

class FIRDelayComp2Runs : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(FIRDelayComp2Runs, SameAsProcess2CallByCall)
{
  const RunCase& c = GetParam();
  const int calls = 7 * c.delay + 300;
  std::vector<float> left(calls);
  std::vector<float> right(calls);
  for (int n = 0; n < calls; ++n)
  {
    left[n] = n % 17 == 0 ? FromBits(0x7fc00000u + static_cast<uint32_t>(n)) : 0.25f * n; // NaNs with payloads
    right[n] = n % 13 == 0 ? -std::numeric_limits<float>::infinity() : -0.5f * n;
  }
  FIRDelayComp2 runs;
  FIRDelayComp2 reference;
  for (FIRDelayComp2* line : {&runs, &reference})
    line->SetUpDelay(c.delay);
  std::vector<float> outL(calls), outR(calls);
  size_t next = 0;
  for (int n = 0; n < calls;)
  {
    const int count = std::min(c.counts[next++ % c.counts.size()], calls - n);
    runs.ProcessRun(&left[n], &right[n], &outL[n], &outR[n], count);
    for (int i = n; i < n + count; ++i)
    {
      const Pair expected = Step(reference, left[i], right[i]);
      ASSERT_EQ(Bits(outL[i]), Bits(expected.left)) << "call " << i;
      ASSERT_EQ(Bits(outR[i]), Bits(expected.right)) << "call " << i;
    }
    n += count;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FIRDelayComp2Runs,
                         ::testing::Values(RunCase{1, {1}}, RunCase{1, {5, 2}}, RunCase{2, {3}}, RunCase{3, {1, 2, 3, 4}},
                                           RunCase{7, {64}}, RunCase{4096, {64, 1, 4095, 4097, 9000}},
                                           RunCase{4096, {100000}}));

} // namespace
