// The centre extractor: latency, the two centre laws, silence at the start, set-up and clear, NaN
// recovery, when the law flag acts, and runs of samples in one call.
#include "FFTOLAProcessor.h"

#include "RestartCase.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr bool kLinear = true;
constexpr bool kPower = false;

std::vector<float> Scaled(const std::vector<float>& x, float gain)
{
  std::vector<float> y(x);
  for (auto& v : y)
    v *= gain;
  return y;
}

// Runs the engine over the two inputs and returns the centre of every call; centreCopy must match it.
std::vector<float> Centre(FFTOLAProcessor& engine, const std::vector<float>& left, const std::vector<float>& right,
                       bool linear)
{
  std::vector<float> out(left.size());
  for (size_t n = 0; n < left.size(); ++n)
  {
    float copy = -1.0f;
    engine.Process2(left[n], right[n], out[n], copy, linear);
    EXPECT_EQ(std::memcmp(&copy, &out[n], sizeof(float)), 0) << "centreCopy differs at call " << n;
  }
  return out;
}

const char* LawName(bool linear) { return linear ? "Linear" : "Power"; }

// A unit impulse in both channels comes out exactly L calls later with value 1, and nowhere else.
class FFTOLAProcessorLatency : public ::testing::TestWithParam<std::tuple<int, bool>>
{
};

TEST_P(FFTOLAProcessorLatency, ImpulseComesOutExactlyLCallsLater)
{
  const auto [n, linear] = GetParam();
  const int l = n / 2;
  FFTOLAProcessor engine;
  engine.SetUpProcessor(n, 48000.0f);
  ASSERT_EQ(engine.GetLatency(), l);
  engine.ClearAudioBuffers();

  for (int at : {0, n / 4 + 37})
  {
    SCOPED_TRACE(at);
    engine.ClearAudioBuffers();
    std::vector<float> x(static_cast<size_t>(at + l + n), 0.0f);
    x[static_cast<size_t>(at)] = 1.0f;
    const auto y = Centre(engine, x, x, linear);
    for (size_t t = 0; t < y.size(); ++t)
      ASSERT_NEAR(y[t], static_cast<int>(t) == at + l ? 1.0f : 0.0f, 1e-6f) << "call " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(SizesAndLaws, FFTOLAProcessorLatency,
                         ::testing::Combine(::testing::Values(16, 1024, 8192, 16384, 32768),
                                            ::testing::Values(kPower, kLinear)),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) + LawName(std::get<1>(info.param));
                         });

TEST(FFTOLAProcessorTest, NewEngineRunsAt1024WithoutSetUp)
{
  FFTOLAProcessor engine;
  EXPECT_EQ(engine.GetLatency(), 512);
  std::vector<float> x(2048, 0.0f);
  x[100] = 1.0f;
  const auto y = Centre(engine, x, x, kPower);
  for (size_t t = 0; t < y.size(); ++t)
    ASSERT_NEAR(y[t], t == 612 ? 1.0f : 0.0f, 1e-6f) << "call " << t;
}

// left = gl * x and right = gr * x: the centre is gain * x delayed by L, and exactly 0 wherever the
// law gives 0 (silence, opposite channels, one channel silent).
struct Law
{
  const char* name;
  float leftGain;
  float rightGain;
  bool linear;
  float centreGain;
};

void PrintTo(const Law& c, std::ostream* os) { *os << c.name; }

class FFTOLAProcessorLaws : public ::testing::TestWithParam<Law>
{
};

TEST_P(FFTOLAProcessorLaws, CentreIsTheDelayedInputTimesTheLawsGain)
{
  const Law c = GetParam();
  for (int n : {1024, 8192})
  {
    SCOPED_TRACE(n);
    const int l = n / 2;
    FFTOLAProcessor engine;
    engine.SetUpProcessor(n, 44100.0f);
    const auto x = Noise(static_cast<size_t>(4 * n), 7);
    const auto y = Centre(engine, Scaled(x, c.leftGain), Scaled(x, c.rightGain), c.linear);
    for (size_t t = 0; t < y.size(); ++t)
    {
      if (c.centreGain == 0.0f)
        ASSERT_EQ(y[t], 0.0f) << "call " << t;
      else
      {
        const float expected = t < static_cast<size_t>(l) ? 0.0f : c.centreGain * x[t - l];
        ASSERT_NEAR(y[t], expected, 1e-5f) << "call " << t;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FFTOLAProcessorLaws,
    ::testing::Values(Law{"IdenticalPower", 1.0f, 1.0f, kPower, 1.0f},
                      Law{"IdenticalLinear", 1.0f, 1.0f, kLinear, 1.0f},
                      Law{"HalfRightPower", 1.0f, 0.5f, kPower, 0.5f / std::sqrt(0.625f)},
                      Law{"HalfRightLinear", 1.0f, 0.5f, kLinear, std::sqrt(0.5f)},
                      Law{"HalfLeftLinear", 0.5f, 1.0f, kLinear, 0.5f * std::sqrt(2.0f)},
                      Law{"SilencePower", 0.0f, 0.0f, kPower, 0.0f}, Law{"SilenceLinear", 0.0f, 0.0f, kLinear, 0.0f},
                      Law{"OppositePower", 1.0f, -1.0f, kPower, 0.0f},
                      Law{"OppositeLinear", 1.0f, -1.0f, kLinear, 0.0f},
                      Law{"OppositeHalfPower", 1.0f, -0.5f, kPower, 0.0f},
                      Law{"RightSilentPower", 1.0f, 0.0f, kPower, 0.0f},
                      Law{"RightSilentLinear", 1.0f, 0.0f, kLinear, 0.0f},
                      Law{"LeftSilentPower", 0.0f, 1.0f, kPower, 0.0f},
                      Law{"LeftSilentLinear", 0.0f, 1.0f, kLinear, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The identical-channel case with a real signal on one side only: a sine on the left, the right silent.
TEST(FFTOLAProcessorTest, SineOnOneChannelOnlyGivesExactSilence)
{
  for (bool linear : {kPower, kLinear})
  {
    FFTOLAProcessor engine;
    engine.SetUpProcessor(8192, 44100.0f);
    std::vector<float> sine(40000), silent(40000, 0.0f);
    for (size_t t = 0; t < sine.size(); ++t)
      sine[t] = static_cast<float>(0.8 * std::sin(2.0 * M_PI * 440.0 * t / 44100.0));
    const auto y = Centre(engine, sine, silent, linear);
    for (size_t t = 0; t < y.size(); ++t)
      ASSERT_EQ(y[t], 0.0f) << LawName(linear) << " call " << t;
  }
}

// After construction, set-up or clear, the first H + 1 outputs are exactly 0 whatever the input.
TEST(FFTOLAProcessorTest, FirstHPlusOneOutputsAreExactlyZero)
{
  struct Start
  {
    const char* name;
    void (*prepare)(FFTOLAProcessor&);
    int n;
  };
  const auto loud = Noise(40000, 11, 1000.0f);
  const auto other = Noise(40000, 12, 1000.0f);
  const Start starts[] = {
      {"constructed", [](FFTOLAProcessor&) {}, 1024},
      {"set up", [](FFTOLAProcessor& e) { e.SetUpProcessor(8192, 96000.0f); }, 8192},
      {"cleared mid-stream",
       [](FFTOLAProcessor& e) {
         e.SetUpProcessor(8192, 96000.0f);
         for (int t = 0; t < 10001; ++t)
         {
           float c, cc;
           e.Process2(1.0f, 0.5f, c, cc, kPower);
         }
         e.ClearAudioBuffers();
       },
       8192},
  };
  for (const auto& s : starts)
    for (bool linear : {kPower, kLinear})
    {
      SCOPED_TRACE(std::string(s.name) + " " + LawName(linear));
      FFTOLAProcessor engine;
      s.prepare(engine);
      const size_t h = static_cast<size_t>(s.n / 4);
      const auto y = Centre(engine, std::vector<float>(loud.begin(), loud.begin() + 2 * h),
                         std::vector<float>(loud.begin(), loud.begin() + 2 * h), linear);
      for (size_t t = 0; t <= h; ++t)
        ASSERT_EQ(y[t], 0.0f) << "call " << t;
      EXPECT_NE(y[h + 1], 0.0f) << "the first frame's output should start right after";
    }
}

// Set-up (to a smaller, the same or a larger N) or clear in the middle of a stream leaves an engine that
// behaves bit for bit like a new engine set up at the final N.
class FFTOLAProcessorRestarts : public ::testing::TestWithParam<Restart>
{
};

TEST_P(FFTOLAProcessorRestarts, BehavesLikeAFreshEngine)
{
  const Restart r = GetParam();
  FFTOLAProcessor engine;
  engine.SetUpProcessor(r.before, 44100.0f);
  const auto warm = Noise(static_cast<size_t>(r.before + r.before / 3 + 5), 21);
  Centre(engine, warm, Scaled(warm, 0.7f), kLinear);
  if (r.clearOnly)
    engine.ClearAudioBuffers();
  else
    engine.SetUpProcessor(r.after, 44100.0f);
  EXPECT_EQ(engine.GetLatency(), r.after / 2);

  FFTOLAProcessor fresh;
  fresh.SetUpProcessor(r.after, 44100.0f);
  const auto left = Noise(static_cast<size_t>(3 * r.after), 22);
  const auto right = Noise(static_cast<size_t>(3 * r.after), 23);
  for (bool linear : {kPower, kLinear})
    EXPECT_TRUE(SameBits(Centre(engine, left, right, linear), Centre(fresh, left, right, linear))) << LawName(linear);
}

INSTANTIATE_TEST_SUITE_P(Cases, FFTOLAProcessorRestarts,
                         ::testing::Values(Restart{"Smaller", 32768, 8192, false},
                                           Restart{"Same", 8192, 8192, false}, Restart{"Clear", 8192, 8192, true},
                                           Restart{"Larger", 1024, 16384, false}),
                         RestartName);

// One NaN input sample: exactly 3H NaN outputs, starting with the call after the next frame completion,
// and finite outputs before and after, without any reset.
struct NaNCase
{
  int n;
  int at;
  bool onLeft;
  bool linear;
};

std::string Name(const NaNCase& c)
{
  return "N" + std::to_string(c.n) + "At" + std::to_string(c.at) + (c.onLeft ? "Left" : "Right") + LawName(c.linear);
}

void PrintTo(const NaNCase& c, std::ostream* os) { *os << Name(c); }

class FFTOLAProcessorNaN : public ::testing::TestWithParam<NaNCase>
{
};

TEST_P(FFTOLAProcessorNaN, ExactlyThreeHopsOfNaNThenClean)
{
  const NaNCase c = GetParam();
  const int h = c.n / 4;
  FFTOLAProcessor engine;
  engine.SetUpProcessor(c.n, 44100.0f);
  const size_t count = static_cast<size_t>(c.at + 4 * c.n);
  auto left = Noise(count, 31);
  auto right = Noise(count, 32);
  (c.onLeft ? left : right)[static_cast<size_t>(c.at)] = std::nanf("");

  // Frames complete on the calls c with (c + 1) a multiple of H.
  const int completion = (c.at / h + 1) * h - 1;
  const auto y = Centre(engine, left, right, c.linear);
  for (size_t t = 0; t < y.size(); ++t)
  {
    const bool nan = static_cast<int>(t) > completion && static_cast<int>(t) <= completion + 3 * h;
    ASSERT_EQ(std::isnan(y[t]), nan) << "call " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FFTOLAProcessorNaN,
                         ::testing::Values(NaNCase{1024, 0, true, kPower}, NaNCase{1024, 255, false, kLinear},
                                           NaNCase{1024, 256, true, kLinear}, NaNCase{1024, 700, false, kPower},
                                           NaNCase{8192, 3000, true, kPower}, NaNCase{8192, 10000, false, kLinear}),
                         [](const auto& info) { return Name(info.param); });

// Only the flag given on the call that completes a frame counts: flags on the calls in between change
// nothing, and a new law changes the output only after the next frame completes.
TEST(FFTOLAProcessorTest, LawFlagActsFromTheNextFrameCompletion)
{
  constexpr int n = 1024;
  constexpr int h = n / 4;
  const auto x = Noise(6 * n, 41);
  const auto half = Scaled(x, 0.5f);
  const int switchAt = 3 * h + 100;          // mid-hop
  const int nextCompletion = 4 * h - 1;      // the first completion at or after switchAt
  auto isCompletion = [](int t) { return (t + 1) % h == 0; };

  auto run = [&](auto flagOf) {
    FFTOLAProcessor engine;
    engine.SetUpProcessor(n, 44100.0f);
    std::vector<float> y(x.size());
    for (int t = 0; t < static_cast<int>(x.size()); ++t)
    {
      float copy;
      engine.Process2(x[t], half[t], y[t], copy, flagOf(t));
    }
    return y;
  };
  const auto power = run([](int) { return kPower; });
  const auto switchedMidHop = run([&](int t) { return t >= switchAt; });
  const auto switchedOnCompletion = run([&](int t) { return t >= nextCompletion; });
  std::mt19937 rng(42);
  const auto noisyBetween = run([&](int t) { return isCompletion(t) ? t >= nextCompletion : (rng() & 1) != 0; });

  EXPECT_TRUE(SameBits(switchedMidHop, switchedOnCompletion));
  EXPECT_TRUE(SameBits(noisyBetween, switchedOnCompletion));
  for (int t = 0; t <= nextCompletion; ++t)
    ASSERT_EQ(switchedMidHop[t], power[t]) << "call " << t;
  int differing = 0;
  for (int t = nextCompletion + 1; t <= nextCompletion + h; ++t)
    differing += switchedMidHop[t] != power[t];
  EXPECT_GT(differing, h / 2) << "the new law should show in the hop after the completion";
}


// ProcessToFrame is Process2 call by call: runs of every length, ending before, at and after frame
// completions, with a law of their own for each run. Between completions the reference gets random
// flags, which must not matter.
struct RunCase
{
  int n;
  std::vector<int> counts; // asked for in turn, cycling
};

void PrintTo(const RunCase& c, std::ostream* os)
{
  *os << "N " << c.n << ", counts";
  for (int count : c.counts)
    *os << " " << count;
}

class FFTOLAProcessorRuns : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(FFTOLAProcessorRuns, SameAsProcess2CallByCall)
{
  const RunCase& c = GetParam();
  const int h = c.n / 4;
  const int calls = 10 * c.n + 3;
  const auto left = Noise(calls, 51);
  auto right = Noise(calls, 52);
  for (int t = 0; t < calls; ++t)
    right[t] = 0.6f * left[t] + 0.4f * right[t];

  FFTOLAProcessor runs;
  FFTOLAProcessor reference;
  for (FFTOLAProcessor* engine : {&runs, &reference})
    engine->SetUpProcessor(c.n, 44100.0f);
  std::vector<float> fromRuns(calls, -1.0f);
  std::vector<float> fromCalls(calls, -1.0f);
  std::mt19937 rng(53);
  size_t next = 0;
  for (int t = 0; t < calls;)
  {
    const int asked = std::min(c.counts[next++ % c.counts.size()], calls - t);
    const bool linear = (rng() & 1) != 0;
    const int taken = runs.ProcessToFrame(&left[t], &right[t], &fromRuns[t], asked, linear);
    ASSERT_EQ(taken, std::min(asked, h - t % h)) << "call " << t;
    for (int i = t; i < t + taken; ++i)
    {
      float copy;
      const bool completes = (i + 1) % h == 0;
      reference.Process2(left[i], right[i], fromCalls[i], copy, completes ? linear : (rng() & 1) != 0);
    }
    t += taken;
    // Nothing asked, nothing taken: the next run goes on as if the call had not been made.
    ASSERT_EQ(runs.ProcessToFrame(&left[0], &right[0], &fromRuns[0], 0, linear), 0);
  }
  EXPECT_TRUE(SameBits(fromRuns, fromCalls));
}

INSTANTIATE_TEST_SUITE_P(Cases, FFTOLAProcessorRuns,
                         ::testing::Values(RunCase{1024, {1}}, RunCase{1024, {64}}, RunCase{1024, {1, 2, 3, 255, 256, 257}},
                                           RunCase{1024, {1000, 7, 63, 65}}, RunCase{8192, {64, 1, 2047, 5000}},
                                           RunCase{8192, {100000}}));

} // namespace
