// Reset, latency and audio through Ambrelune.so, as a host drives them.

#include <xmmintrin.h>

#include <cmath>
#include <functional>
#include <random>

#include "PluginTestSupport.h"

using namespace plugintest;
namespace op = vst::EffectOp;

namespace
{

// The delay in samples the tests expect at 44.1 kHz, the default rate of LoadReady: output sample
// i belongs to input sample i - 4096. A render must be longer than this to show any input at all;
// one of 8192 frames shows the first 4096 input samples.
constexpr int kLatency44k = 4096;

// The same seed gives the same samples within a run, so two instances can be fed alike. Tests that
// want unrelated channels pass a different seed for each.
std::vector<double> Noise(int frames, unsigned seed, double amplitude = 0.5)
{
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> distribution(-amplitude, amplitude);
  std::vector<double> samples(static_cast<size_t>(frames));
  for (double& s : samples)
    s = distribution(generator);
  return samples;
}

// The vector is taken by value, so the caller's signal stays as it was and can be compared with
// the output later.
std::vector<double> Negated(std::vector<double> samples)
{
  for (double& s : samples)
    s = -s;
  return samples;
}

// Values a float can hold exactly, so that single and double precision hosts feed the same input.
std::vector<double> FloatExact(std::vector<double> samples)
{
  // Rounds each value to the nearest float and widens it back. A second narrowing then loses
  // nothing, which lets a test compare the output with its own input by ==.
  for (double& s : samples)
    s = static_cast<float>(s);
  return samples;
}

using Outputs = std::vector<std::vector<double>>;

// Renders the pair through the instance in blocks of blockSize frames, in double precision.
Outputs RenderDouble(vsthost::Instance& plug, const std::vector<double>& left, const std::vector<double>& right,
                     int blockSize = 512)
{
  // The left channel sets the length, so right must hold at least as many samples.
  const int frames = static_cast<int>(left.size());
  Outputs out(kNumOutputs, std::vector<double>(static_cast<size_t>(frames)));
  for (int start = 0; start < frames; start += blockSize)
  {
    // The last block carries the remainder: 10000 frames in blocks of 512 are 19 full blocks and
    // one of 272.
    const int n = std::min(blockSize, frames - start);
    // The pointer array is non-const, hence the casts. The vectors are often rendered again
    // through another instance or compared with the output, so the call must only read them.
    double* in[kNumInputs] = {const_cast<double*>(left.data()) + start, const_cast<double*>(right.data()) + start};
    double* o[kNumOutputs];
    for (int c = 0; c < kNumOutputs; ++c)
      o[c] = out[static_cast<size_t>(c)].data() + start;
    plug.ProcessDoubleReplacing(in, o, n);
  }
  return out;
}

// Which process entry point a render goes through. RenderFloat tells only kAccumulating apart and
// sends any other value to the single precision replacing call, so kDouble has to be routed by
// Render.
enum class Call { kDouble, kFloat, kAccumulating };

// The same in single precision, through the replacing or the accumulating call; outputs start at fill.
Outputs RenderFloat(vsthost::Instance& plug, const std::vector<double>& left, const std::vector<double>& right,
                    Call call, int blockSize = 512, float fill = 0.f)
{
  const int frames = static_cast<int>(left.size());
  // Narrowing rounds here. A comparison with a double precision render therefore needs input from
  // FloatExact if both are to receive identical numbers.
  std::vector<float> inL(left.begin(), left.end());
  std::vector<float> inR(right.begin(), right.end());
  // The fill matters in two cases: the accumulating call adds to it, and a channel the plug-in
  // leaves alone still shows it.
  std::vector<std::vector<float>> out(kNumOutputs, std::vector<float>(static_cast<size_t>(frames), fill));
  for (int start = 0; start < frames; start += blockSize)
  {
    const int n = std::min(blockSize, frames - start);
    float* in[kNumInputs] = {inL.data() + start, inR.data() + start};
    float* o[kNumOutputs];
    for (int c = 0; c < kNumOutputs; ++c)
      o[c] = out[static_cast<size_t>(c)].data() + start;
    if (call == Call::kAccumulating)
      plug.ProcessAccumulating(in, o, n);
    else
      plug.ProcessReplacing(in, o, n);
  }
  // Float to double is exact, so the result can be compared by == with one from RenderDouble.
  Outputs result;
  for (const auto& channel : out)
    result.emplace_back(channel.begin(), channel.end());
  return result;
}

// The fill stays at 0 here, so the accumulating call yields the bare outputs and all three kinds
// can be held against one expectation.
Outputs Render(vsthost::Instance& plug, const std::vector<double>& left, const std::vector<double>& right, Call call,
               int blockSize = 512)
{
  return call == Call::kDouble ? RenderDouble(plug, left, right, blockSize)
                               : RenderFloat(plug, left, right, call, blockSize);
}

// One process call of the given kind with a frame count of 0.
void ProcessEmptyBlock(vsthost::Instance& plug, Call call)
{
  // One frame of storage for both precisions keeps the pointers valid, so that the frame count of
  // 0 is the only unusual thing about the call.
  Buffers<float> floats(1);
  Buffers<double> doubles(1);
  if (call == Call::kDouble)
    plug.ProcessDoubleReplacing(doubles.inPtrs.data(), doubles.outPtrs.data(), 0);
  else if (call == Call::kFloat)
    plug.ProcessReplacing(floats.inPtrs.data(), floats.outPtrs.data(), 0);
  else
    plug.ProcessAccumulating(floats.inPtrs.data(), floats.outPtrs.data(), 0);
}

// RMS from index from to the end. from must lie below the size: at the size the result is 0/0, a
// NaN, which fails any EXPECT_LT or EXPECT_GT, and beyond it the unsigned subtraction wraps.
double Rms(const std::vector<double>& samples, size_t from)
{
  double sum = 0.;
  for (size_t i = from; i < samples.size(); ++i)
    sum += samples[i] * samples[i];
  return std::sqrt(sum / static_cast<double>(samples.size() - from));
}

// RMS of (actual - input delayed by latency) over the samples after the latency, relative to the input's RMS.
double DelayedError(const std::vector<double>& actual, const std::vector<double>& input, int latency)
{
  // actual must be at least latency samples long, and input must cover what remains: 16384 output
  // samples at a latency of 4096 compare 12288 pairs. The result is a ratio, so 1e-3 means an
  // error 60 dB below the input and 1e-6 one 120 dB below.
  std::vector<double> difference(actual.size() - static_cast<size_t>(latency));
  for (size_t i = 0; i < difference.size(); ++i)
    difference[i] = actual[i + static_cast<size_t>(latency)] - input[i];
  return Rms(difference, 0) / Rms(input, 0);
}

// Exact comparison over [from, to), with to cut back to the size. An empty range counts as equal,
// negative zero equals zero, and a NaN equals nothing.
bool AllEqual(const std::vector<double>& samples, double value, size_t from = 0, size_t to = SIZE_MAX)
{
  for (size_t i = from; i < std::min(to, samples.size()); ++i)
  {
    if (samples[i] != value)
      return false;
  }
  return true;
}

} // namespace

// Each row gets a new instance whose latency is still 0, so the first rate counts as a change.
// After that only a different latency is reported: 4096, 8192, 4096 makes three notices, while
// three rates that all give 4096 make one.
TEST(PluginReset, LatencyNoticesFollowTheFftSize)
{
  struct Case
  {
    std::vector<float> rates;
    std::vector<int> latencies; // after each rate
    int notices;
  };
  const float inf = INFINITY;
  // The limits 48000 and 96000 belong to the smaller size. The rows just above them use the next
  // representable float, which is 1/256 away near 48000 and 1/128 away near 96000. Zero, negative
  // and NaN rates are expected to give the 4096 latency, and infinity the largest one.
  const Case cases[] = {
    {{44100.f, 96000.f, 44100.f}, {4096, 8192, 4096}, 3},
    {{44100.f, 44100.f}, {4096, 4096}, 1},
    {{44100.f, 48000.f, 22050.f}, {4096, 4096, 4096}, 1},
    {{48000.f}, {4096}, 1},
    {{48000.f + 1.f / 256.f}, {8192}, 1},
    {{96000.f}, {8192}, 1},
    {{96000.f + 1.f / 128.f}, {16384}, 1},
    {{176400.f, 192000.f}, {16384, 16384}, 1},
    {{0.f, -44100.f, NAN}, {4096, 4096, 4096}, 1},
    {{inf}, {16384}, 1},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "first rate " << c.rates[0]);
    auto plug = Load();
    ASSERT_TRUE(plug);
    plug->Open();
    EXPECT_EQ(plug->Latency(), 0);
    for (size_t i = 0; i < c.rates.size(); ++i)
    {
      plug->SetSampleRate(c.rates[i]);
      EXPECT_EQ(plug->Latency(), c.latencies[i]);
    }
    const std::vector<vsthost::HostCall> notices = plug->CallsWith(vst::HostOp::kIOChanged);
    EXPECT_EQ(static_cast<int>(notices.size()), c.notices);
    for (const vsthost::HostCall& notice : notices)
    {
      EXPECT_EQ(notice.index, 0);
      EXPECT_EQ(notice.value, 0);
    }
    // The rate still processes without a fault.
    Buffers<float> buffers(1024);
    // The block is shorter than the smallest latency and its output is not examined; what counts
    // is that the call returns, also after a NaN or infinite rate.
    plug->ProcessReplacing(buffers.inPtrs.data(), buffers.outPtrs.data(), 1024);
  }
}

TEST(PluginReset, BeforeAnyRateItUses48kHz)
{
  // The three calls that reset without naming a rate. Each lambda has its own type, so they are
  // wrapped explicitly to give the initializer list a single element type.
  for (const std::function<void(vsthost::Instance&)>& reset :
       {std::function<void(vsthost::Instance&)>([](vsthost::Instance& p) { p.SetBlockSize(256); }),
        std::function<void(vsthost::Instance&)>([](vsthost::Instance& p) { p.Resume(); }),
        std::function<void(vsthost::Instance&)>([](vsthost::Instance& p) { p.Suspend(); })})
  {
    auto plug = Load();
    ASSERT_TRUE(plug);
    plug->Open();
    reset(*plug);
    // 4096 is the latency that goes with 48 kHz. The instance is new in each round, so the step
    // from 0 to 4096 accounts for exactly one notice.
    EXPECT_EQ(plug->Latency(), 4096);
    EXPECT_EQ(plug->CallsWith(vst::HostOp::kIOChanged).size(), 1u);
  }
}

// Each of these resets: all history goes, and the unchanged latency is not reported again.
TEST(PluginReset, EveryResetClearsTheHistory)
{
  // 48 kHz shares the 4096 latency with 44.1 kHz, so that row changes the rate without changing
  // the size. In the "off" row the second render runs while the plug-in is still suspended.
  const std::pair<const char*, std::function<void(vsthost::Instance&)>> resets[] = {
    {"same rate", [](vsthost::Instance& p) { p.SetSampleRate(44100.f); }},
    {"other rate, same size", [](vsthost::Instance& p) { p.SetSampleRate(48000.f); }},
    {"block size", [](vsthost::Instance& p) { p.SetBlockSize(256); }},
    {"off", [](vsthost::Instance& p) { p.Suspend(); }},
    {"off and on", [](vsthost::Instance& p) { p.Suspend(); p.Resume(); }},
  };
  // Twice the latency: the first render ends with the delay line full of old input, and the second
  // is long enough to bring its own first 4096 samples out.
  const std::vector<double> left = Noise(8192, 1);
  const std::vector<double> right = Noise(8192, 2);
  for (const auto& [name, reset] : resets)
  {
    SCOPED_TRACE(name);
    auto plug = LoadReady();
    ASSERT_TRUE(plug);
    // In bypass the main output is the delayed input itself, so a leftover of the first render
    // would show as non-zero samples where silence is due.
    plug->SetParameter(kBypass, 1.f);
    RenderDouble(*plug, left, right);
    // Drops the notice sent while loading; one found afterwards can only come from the reset under
    // test.
    plug->ClearCalls();
    reset(*plug);
    EXPECT_TRUE(plug->CallsWith(vst::HostOp::kIOChanged).empty());
    const Outputs out = RenderDouble(*plug, left, right);
    // Silence for the latency, then the input from the reset on.
    EXPECT_TRUE(AllEqual(out[0], 0., 0, kLatency44k));
    // The bypassed path carries single precision, so the expected value is rounded to float before
    // it is widened again.
    EXPECT_EQ(out[0][kLatency44k], static_cast<double>(static_cast<float>(left[0])));
  }
}

// A host may answer the latency notice by setting a new rate, which resets again from inside the first
// reset: the engine and the delay line must both end at the inner reset's size.
TEST(PluginReset, AResetReenteredFromTheLatencyNoticeLeavesEngineAndDelayLineAlike)
{
  auto plug = LoadReady(44100.f);
  ASSERT_TRUE(plug);
  bool answered = false;
  // The flag is set before the inner call because that call changes the latency too and its own
  // notice enters this handler again. Without the flag the handler would go on setting the rate
  // from within its own notices.
  plug->SetCallHandler([&](const vsthost::HostCall& call) {
    if (call.opcode == vst::HostOp::kIOChanged && !answered)
    {
      answered = true;
      plug->SetSampleRate(44100.f);
    }
  });
  plug->SetSampleRate(96000.f);
  // The handler refers to answered, which is destroyed before plug at the end of the scope, so it
  // has to be removed while both still exist.
  plug->SetCallHandler(nullptr);
  ASSERT_TRUE(answered);
  // The outer call asked for 96 kHz, which alone would leave 8192. The inner 44.1 kHz came later
  // and must win once the outer reset has finished.
  EXPECT_EQ(plug->Latency(), kLatency44k);

  // Identical channels: the centre is the delayed input and the sides are close to silence.
  const std::vector<double> signal = FloatExact(Noise(16384, 8));
  const Outputs out = RenderDouble(*plug, signal, signal);
  // The centre shows the engine's delay. The sides are what remains of the delayed input once the
  // centre is taken out, so they come close to silence only if the delay line lags by the same
  // 4096 samples.
  EXPECT_LT(DelayedError(out[2], signal, kLatency44k), 1e-3);
  EXPECT_LT(Rms(out[4], kLatency44k), 1e-3 * Rms(signal, 0));
  const std::vector<vsthost::HostCall> notices = plug->CallsWith(vst::HostOp::kIOChanged);
  EXPECT_EQ(notices.size(), 3u); // 44.1 kHz on loading, then 96 kHz and 44.1 kHz
}

// With the default parameters the main pair is centre plus side, and the sides are the dry input
// less the centre, so the sum must restore the input. The tolerance of 1e-6 leaves room for single
// precision rounding.
TEST(PluginAudio, DefaultParametersGiveTheInputBackHalfAnFftLate)
{
  for (float rate : {44100.f, 96000.f})
  {
    SCOPED_TRACE(rate);
    auto plug = LoadReady(rate);
    ASSERT_TRUE(plug);
    const int latency = plug->Latency();
    // Three latencies leave two to compare: at 96 kHz that is 24576 frames rendered and 16384
    // checked against the input.
    const std::vector<double> left = Noise(3 * latency, 3);
    const std::vector<double> right = Noise(3 * latency, 4);
    const Outputs out = RenderDouble(*plug, left, right);
    EXPECT_TRUE(AllEqual(out[0], 0., 0, static_cast<size_t>(latency)));
    EXPECT_LT(DelayedError(out[0], left, latency), 1e-6);
    EXPECT_LT(DelayedError(out[1], right, latency), 1e-6);
  }
}

TEST(PluginAudio, BypassIsTheDelayedInputInSinglePrecision)
{
  auto plug = LoadReady();
  ASSERT_TRUE(plug);
  plug->SetParameter(kBypass, 1.f);
  const std::vector<double> left = Noise(12000, 5);
  const std::vector<double> right = Noise(12000, 6);
  const Outputs out = RenderDouble(*plug, left, right);
  for (size_t i = 0; i < left.size(); ++i)
  {
    // The test on i also guards the index: i - kLatency44k is unsigned and would wrap for the
    // first 4096 samples.
    const double expectedL = i < kLatency44k ? 0. : static_cast<float>(left[i - kLatency44k]);
    const double expectedR = i < kLatency44k ? 0. : static_cast<float>(right[i - kLatency44k]);
    ASSERT_EQ(out[0][i], expectedL) << i;
    ASSERT_EQ(out[1][i], expectedR) << i;
  }
  // Mid and Side keep running while bypassed.
  EXPECT_GT(Rms(out[4], kLatency44k), 0.1);
}

// A change between two blocks is a step at the first sample of the next block: no ramp, no delay. None of
// these parameters reaches the engine, so each side of the step equals a render that never changed, and
// Mid and Side do not change at all.
TEST(PluginAudio, ParameterChangesStepAtTheNextSample)
{
  struct Case
  {
    const char* name;
    int param;
    float from;
    float to;
  };
  // Normalised values. The mode row goes from option 0 of 6, which is 0, to option 3, which is 3/5
  // = 0.6.
  const Case cases[] = {
    {"bypass on", kBypass, 0.f, 1.f},
    {"bypass off", kBypass, 1.f, 0.f},
    {"mode", kOutputMode, OptionValue(kAdjustableMode, kNumOutputModes), OptionValue(kLeftSideMode, kNumOutputModes)},
    {"mix", kCenterSideMix, 0.5f, 0.9f},
    {"trim", kOutputTrim, 0.5f, 0.f},
  };
  // 4096 + 1237 = 5333, which is ten blocks of 512 and 213 frames into the eleventh. The reference
  // renders run across this point while the stepped one is split there, so the exact comparison
  // also requires that block borders leave no mark.
  constexpr int kStep = kLatency44k + 1237; // in the middle of a chunk of the block processing
  const std::vector<double> left = Noise(kStep + 3000, 26);
  std::vector<double> right = Noise(kStep + 3000, 27);
  // Half of the left channel goes into the right one, so the two share a part that can end up in
  // the centre.
  for (size_t i = 0; i < right.size(); ++i)
    right[i] = 0.5 * left[i] + 0.5 * right[i];
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Three instances with the same input: one holds the old value throughout, one holds the new
    // value, and one switches at kStep.
    auto before = LoadReady();
    auto after = LoadReady();
    auto stepped = LoadReady();
    ASSERT_TRUE(before && after && stepped);
    before->SetParameter(c.param, c.from);
    after->SetParameter(c.param, c.to);
    stepped->SetParameter(c.param, c.from);
    const Outputs expectedBefore = RenderDouble(*before, left, right);
    const Outputs expectedAfter = RenderDouble(*after, left, right);

    Outputs out(kNumOutputs, std::vector<double>(left.size()));
    // Sends the frames [from, to) in a single call. RenderDouble would not do here, since it
    // starts at frame 0 of its vectors and cuts the blocks itself.
    const auto render = [&](int from, int to) {
      double* in[kNumInputs] = {const_cast<double*>(left.data()) + from, const_cast<double*>(right.data()) + from};
      double* o[kNumOutputs];
      for (int ch = 0; ch < kNumOutputs; ++ch)
        o[ch] = out[static_cast<size_t>(ch)].data() + from;
      stepped->ProcessDoubleReplacing(in, o, to - from);
    };
    render(0, kStep);
    stepped->SetParameter(c.param, c.to);
    render(kStep, static_cast<int>(left.size()));

    // The two references must differ at the very sample of the step, or a change that arrived late
    // could pass the comparison below.
    ASSERT_NE(expectedBefore[0][kStep], expectedAfter[0][kStep]);
    for (size_t ch = 0; ch < 2; ++ch)
      for (size_t i = 0; i < left.size(); ++i)
        ASSERT_EQ(out[ch][i], i < kStep ? expectedBefore[ch][i] : expectedAfter[ch][i]) << ch << " " << i;
    // Both references have the same Mid and Side, so the one with the old value serves for the
    // whole length, across the step too.
    for (size_t ch = 2; ch < kNumOutputs; ++ch)
      EXPECT_EQ(out[ch], expectedBefore[ch]) << ch;
  }
}

TEST(PluginAudio, IdenticalAndOppositeInputs)
{
  // The sides are compared with this signal by == below, which needs values that survive the
  // narrowing to float.
  const std::vector<double> signal = FloatExact(Noise(16384, 7));

  auto identical = LoadReady();
  ASSERT_TRUE(identical);
  // In this mode the main pair is the centre alone, so main left shows the extracted centre
  // directly: identical channels must land there almost whole.
  identical->SetParameter(kOutputMode, OptionValue(kMiddleCenterMode, kNumOutputModes));
  Outputs out = RenderDouble(*identical, signal, signal);
  EXPECT_LT(DelayedError(out[0], signal, kLatency44k), 1e-3);
  EXPECT_LT(Rms(out[4], kLatency44k), 1e-3 * Rms(signal, 0));

  struct Mode
  {
    int mode;
    int sameAsMainL; // output whose samples main left equals; -1 for exact zeros
    int sameAsMainR;
  };
  // With opposite channels the centre is zero and the right side is the negated left. "Power Mono"
  // adds the two sides and gets exact zeros, the centre mode has nothing to pass on, and the sides
  // mode copies outputs 4 and 5.
  const Mode modes[] = {{kStereoSidesMode, 4, 5}, {kPowerMonoMode, -1, -1}, {kMiddleCenterMode, -1, -1}};
  for (const Mode& m : modes)
  {
    SCOPED_TRACE(m.mode);
    auto opposite = LoadReady();
    ASSERT_TRUE(opposite);
    opposite->SetParameter(kOutputMode, OptionValue(m.mode, kNumOutputModes));
    out = RenderDouble(*opposite, signal, Negated(signal));
    EXPECT_TRUE(AllEqual(out[2], 0.)); // no centre at all
    for (size_t i = kLatency44k; i < signal.size(); ++i)
    {
      // Exact rather than approximate, because a centre of zero takes nothing away from the dry
      // input.
      ASSERT_EQ(out[4][i], signal[i - kLatency44k]) << i; // the sides are the dry pair
      ASSERT_EQ(out[0][i], m.sameAsMainL < 0 ? 0. : out[static_cast<size_t>(m.sameAsMainL)][i]) << i;
      ASSERT_EQ(out[1][i], m.sameAsMainR < 0 ? 0. : out[static_cast<size_t>(m.sameAsMainR)][i]) << i;
    }
  }
}

// The main pair by mode and gains, from the centre and the sides the same render puts on Mid and Side.
TEST(PluginAudio, MainBusByOutputMode)
{
  using Mix = std::function<std::pair<float, float>(float c, float sL, float sR)>;
  // Gains from decibels: 10^(6/20) = 10^0.3 is about 1.995, and 10^(-3/20) about 0.708. The cases
  // below expect them for a normalised trim of 1 and 0.25, and no change for 0.5.
  const float up6 = std::pow(10.f, 0.3f);
  const float down3 = std::pow(10.f, -3.f / 20.f);
  struct Case
  {
    const char* name;
    int mode;
    float mix;     // normalised
    float balance; // normalised
    float trim;    // normalised
    Mix expected;
  };
  // Outside the adjustable mode, mix and balance are set to 0 to show that they have no effect.
  // The same goes for trim, which sits at an extreme in the centre and side modes and acts again
  // only in "Power Mono". In "centre only" the balance is fully right and yet both channels
  // receive the centre: balance applies to the sides alone.
  const Case cases[] = {
    {"defaults", kAdjustableMode, 0.5f, 0.5f, 0.5f, [](float c, float sL, float sR) { return std::make_pair(sL + c, sR + c); }},
    {"sides only, left", kAdjustableMode, 0.f, 0.f, 0.5f, [](float, float sL, float) { return std::make_pair(sL, 0.f); }},
    {"centre only, +6 dB", kAdjustableMode, 1.f, 1.f, 1.f, [up6](float c, float, float) { return std::make_pair(up6 * c, up6 * c); }},
    {"right side only", kAdjustableMode, 0.f, 1.f, 0.5f, [](float, float, float sR) { return std::make_pair(0.f, sR); }},
    {"centre", kMiddleCenterMode, 0.f, 0.f, 0.f, [](float c, float, float) { return std::make_pair(c, c); }},
    {"sides", kStereoSidesMode, 0.f, 0.f, 0.f, [](float, float sL, float sR) { return std::make_pair(sL, sR); }},
    {"left side", kLeftSideMode, 0.f, 0.f, 1.f, [](float, float sL, float) { return std::make_pair(sL, 0.f); }},
    {"right side", kRightSideMode, 0.f, 0.f, 1.f, [](float, float, float sR) { return std::make_pair(0.f, sR); }},
    {"power mono, -3 dB", kPowerMonoMode, 0.f, 0.f, 0.25f, [down3](float c, float sL, float sR) {
       // The main pair is compared bit for bit, so this is float arithmetic in a fixed order:
       // sides first, then the centre, then the gain. Regrouping the terms could change the last
       // bit and fail the test.
       const float m = ((sL + sR) * 0.7071f + c) * down3;
       return std::make_pair(m, m);
     }},
  };
  const std::vector<double> left = Noise(16384, 8);
  std::vector<double> right = Noise(16384, 9);
  for (size_t i = 0; i < right.size(); ++i)
    right[i] = 0.6 * left[i] + 0.4 * right[i]; // a strong centre
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    auto plug = LoadReady();
    ASSERT_TRUE(plug);
    plug->SetParameter(kOutputMode, OptionValue(c.mode, kNumOutputModes));
    plug->SetParameter(kCenterSideMix, c.mix);
    plug->SetParameter(kLeftRightBalance, c.balance);
    plug->SetParameter(kOutputTrim, c.trim);
    const Outputs out = RenderDouble(*plug, left, right);
    // Without an audible centre, the cases that expect it would pass on zeros.
    EXPECT_GT(Rms(out[2], kLatency44k), 0.05);
    for (size_t i = 0; i < left.size(); ++i)
    {
      // Mid carries the one centre on both of its channels, so either will do for the expectation
      // below.
      ASSERT_EQ(out[2][i], out[3][i]);
      // The outputs are single precision values held in doubles, so these casts lose nothing.
      const auto [mainL, mainR] = c.expected(static_cast<float>(out[2][i]), static_cast<float>(out[4][i]),
                                             static_cast<float>(out[5][i]));
      ASSERT_EQ(out[0][i], mainL) << i;
      ASSERT_EQ(out[1][i], mainR) << i;
    }
  }
}

// A centred signal that stops in both channels at once while an opposite one takes over: the dry
// sum is zero from then on, and the centre's fading tail rises above the input's falling envelope.
TEST(PluginAudio, GateSilencesTheCentreTailOnceTheInputFallsAway)
{
  // The input changes at 12288, which reaches the output 4096 samples later, at 16384. Each
  // channel keeps its level across the change; only the right one's sign flips.
  constexpr int kSwitch = 12288;
  const std::vector<double> noise = Noise(24576, 10);
  std::vector<double> left = noise;
  std::vector<double> right = noise;
  for (size_t i = kSwitch; i < right.size(); ++i)
    right[i] = -left[i];

  auto gated = LoadReady();
  auto open = LoadReady();
  ASSERT_TRUE(gated && open);
  // Turns the gate off in this instance. The other keeps the default value, at which the gate
  // works.
  open->SetParameter(kRingSuppress, 0.f);
  const Outputs withGate = RenderDouble(*gated, left, right);
  const Outputs withoutGate = RenderDouble(*open, left, right);

  // The window in output samples is 17384 to 19384: it starts 1000 samples after the change comes
  // out and ends well before the render does.
  const size_t tailFrom = kSwitch + kLatency44k + 1000;
  const size_t tailTo = kSwitch + kLatency44k + 3000;
  // Shows that the ungated centre still has a tail here, so the exact zeros below are the gate's
  // doing. Rms takes no end index, hence the copy of the window.
  EXPECT_GT(Rms(std::vector<double>(withoutGate[2].begin() + tailFrom, withoutGate[2].begin() + tailTo), 0), 1e-4);
  EXPECT_TRUE(AllEqual(withGate[2], 0., tailFrom, tailTo));
  for (size_t i = tailFrom; i < tailTo; ++i)
  {
    // With the centre silenced, the sides must take over the whole dry input, rounded to float.
    ASSERT_EQ(withGate[4][i], static_cast<double>(static_cast<float>(left[i - kLatency44k]))) << i;
    ASSERT_EQ(withGate[5][i], static_cast<double>(static_cast<float>(right[i - kLatency44k]))) << i;
  }
  // While the centre is steady, the input's envelope leads and the gate stays open.
  for (size_t i = kLatency44k + 2000; i < kSwitch; ++i)
    ASSERT_EQ(withGate[2][i], withoutGate[2][i]) << i;
}

// One non-finite input sample, as hosts send after a glitch: once it has passed through the engine, the
// gate closes on the same fading centre as in the test above.
TEST(PluginAudio, GateClosesAgainOnceANonFiniteSampleHasPassed)
{
  // The same noise and switch point as in the test above, so the same window must fall silent.
  constexpr int kSwitch = 12288;
  // Goes in at 1000 and comes out at 5096, long before the switch, which leaves time for it to
  // leave both the engine and the gate's level detection.
  constexpr size_t kGlitch = 1000;
  const std::vector<double> noise = Noise(24576, 10);
  for (double bad : {NAN, INFINITY, -INFINITY})
  {
    for (bool inLeft : {true, false})
    {
      SCOPED_TRACE(testing::Message() << bad << (inLeft ? " left" : " right"));
      std::vector<double> left = noise;
      std::vector<double> right = noise;
      for (size_t i = kSwitch; i < right.size(); ++i)
        right[i] = -left[i];
      (inLeft ? left : right)[kGlitch] = bad;

      auto gated = LoadReady();
      ASSERT_TRUE(gated);
      const Outputs out = RenderDouble(*gated, left, right);
      // Confirms that the bad sample got through the engine at all; had it been dropped at the
      // input, the checks below would prove nothing.
      EXPECT_FALSE(std::isfinite(out[2][kGlitch + kLatency44k])) << "the glitch reaches the centre";
      // From output sample 12288 on, 7192 samples after the glitch came out, the centre has to be
      // finite again.
      for (size_t i = kSwitch; i < out[2].size(); ++i)
        ASSERT_TRUE(std::isfinite(out[2][i])) << i;
      // A running level that had taken in a NaN or an infinity would not recover by itself, and
      // the gate could no longer close on the fading centre.
      EXPECT_TRUE(AllEqual(out[2], 0., kSwitch + kLatency44k + 1000, kSwitch + kLatency44k + 3000));
    }
  }
}

// The product name the host reports decides what happens to the four extra channels; the main pair
// must be right for each of the three hosts.
TEST(PluginAudio, HostIdentityDecidesMidAndSide)
{
  // kComputed means real Mid and Side signals, kZeros that the channels are overwritten with
  // silence, and kUntouched that the host's buffers keep what they held.
  enum Expect { kComputed, kZeros, kUntouched };
  struct Case
  {
    const char* productName;
    Expect expect;
  };
  const Case cases[] = {{"vsthost", kComputed}, {"Ableton Live 11", kUntouched}, {"FL Studio Fruity Wrapper", kZeros}};
  const std::vector<double> left = FloatExact(Noise(8192, 11));
  const std::vector<double> right = FloatExact(Noise(8192, 12));
  // A non-zero fill tells written silence from a channel that was never written. 0.25 is exact in
  // both precisions, so adding zero and subtracting the fill again gives exactly 0.
  constexpr double kFill = 0.25;
  for (const Case& c : cases)
  {
    for (Call call : {Call::kDouble, Call::kFloat, Call::kAccumulating})
    {
      SCOPED_TRACE(testing::Message() << c.productName << " call " << static_cast<int>(call));
      vsthost::InstanceOptions options;
      options.productName = c.productName;
      auto plug = LoadReady(44100.f, options);
      ASSERT_TRUE(plug);
      Outputs out;
      if (call == Call::kDouble)
      {
        Buffers<double> buffers(8192, kFill);
        // inPtrs were taken when the buffers were built. The signal has the same 8192 samples, so
        // the assignment fits the existing storage; a longer one would reallocate and leave the
        // pointers dangling.
        buffers.in[0] = left;
        buffers.in[1] = right;
        plug->ProcessDoubleReplacing(buffers.inPtrs.data(), buffers.outPtrs.data(), 8192);
        out = buffers.out;
      }
      else
      {
        out = RenderFloat(*plug, left, right, call, 8192, static_cast<float>(kFill));
      }
      // The accumulating call adds the outputs to the fill: an untouched channel gets nothing added.
      const double base = call == Call::kAccumulating ? kFill : 0.;
      for (auto& channel : out)
        for (double& sample : channel)
          sample -= base;
      EXPECT_LT(DelayedError(out[0], left, kLatency44k), 1e-6);
      for (size_t ch = 2; ch < kNumOutputs; ++ch)
      {
        if (c.expect == kZeros)
        {
          EXPECT_TRUE(AllEqual(out[ch], 0.)) << ch;
        }
        else if (c.expect == kUntouched)
        {
          EXPECT_TRUE(AllEqual(out[ch], kFill - base)) << ch;
        }
      }
      if (c.expect == kComputed)
      {
        EXPECT_GT(Rms(out[2], kLatency44k), 0.01);
        // At the default parameters the main channel is the sum of its centre and side, which ties
        // the extra outputs to the main one sample by sample.
        for (size_t i = 0; i < left.size(); ++i)
          ASSERT_NEAR(out[0][i], out[2][i] + out[4][i], 1e-6) << i;
      }
    }
  }
}

TEST(PluginAudio, PrecisionsAndTheAccumulatingCallAgree)
{
  const std::vector<double> left = FloatExact(Noise(10000, 13));
  const std::vector<double> right = FloatExact(Noise(10000, 14));
  // One instance for each call, because a render leaves history behind that would reach into the
  // next.
  auto doublePlug = LoadReady();
  auto floatPlug = LoadReady();
  auto accumulatingPlug = LoadReady();
  ASSERT_TRUE(doublePlug && floatPlug && accumulatingPlug);
  const Outputs d = RenderDouble(*doublePlug, left, right);
  const Outputs f = RenderFloat(*floatPlug, left, right, Call::kFloat);
  const Outputs a = RenderFloat(*accumulatingPlug, left, right, Call::kAccumulating, 512, 0.5f);
  for (size_t c = 0; c < kNumOutputs; ++c)
  {
    for (size_t i = 0; i < left.size(); ++i)
    {
      // The input is exact in float, so both entry points receive the same numbers and their
      // outputs must match to the last bit.
      ASSERT_EQ(d[c][i], f[c][i]) << c << " " << i;
      // The expected sum is formed in float, as in the host's float buffer; adding in double would
      // skip a rounding and could differ in the last bit.
      ASSERT_EQ(a[c][i], static_cast<double>(0.5f + static_cast<float>(f[c][i]))) << c << " " << i;
    }
  }
}

TEST(PluginAudio, InPlaceBuffersGiveTheSameResult)
{
  const std::vector<double> left = FloatExact(Noise(9000, 15));
  const std::vector<double> right = FloatExact(Noise(9000, 16));
  for (Call call : {Call::kDouble, Call::kFloat})
  {
    SCOPED_TRACE(call == Call::kDouble ? "double" : "float");
    auto separate = LoadReady();
    auto inPlace = LoadReady();
    ASSERT_TRUE(separate && inPlace);
    // In "Power Mono" either main output depends on both inputs. If one output were written before
    // the other input had been read, the shared buffers would give a different result.
    separate->SetParameter(kOutputMode, OptionValue(kPowerMonoMode, kNumOutputModes));
    inPlace->SetParameter(kOutputMode, OptionValue(kPowerMonoMode, kNumOutputModes));
    const Outputs expected = Render(*separate, left, right, call);

    // Inputs 0 and 1 are also outputs 0 and 1.
    const int frames = static_cast<int>(left.size());
    if (call == Call::kDouble)
    {
      Buffers<double> buffers(frames);
      // The input is placed in the output buffers, which the pointers below then pass as both. The
      // lengths agree, so outPtrs stay valid after the assignment.
      buffers.out[0] = left;
      buffers.out[1] = right;
      double* in[kNumInputs] = {buffers.outPtrs[0], buffers.outPtrs[1]};
      // All 9000 frames go in one call, while the expected render used blocks of 512, so sharing
      // buffers is tried over a block longer than the announced size.
      inPlace->ProcessDoubleReplacing(in, buffers.outPtrs.data(), frames);
      for (size_t c = 0; c < kNumOutputs; ++c)
        EXPECT_EQ(buffers.out[c], expected[c]) << c;
    }
    else
    {
      Buffers<float> buffers(frames);
      buffers.out[0].assign(left.begin(), left.end());
      buffers.out[1].assign(right.begin(), right.end());
      float* in[kNumInputs] = {buffers.outPtrs[0], buffers.outPtrs[1]};
      inPlace->ProcessReplacing(in, buffers.outPtrs.data(), frames);
      for (size_t c = 0; c < kNumOutputs; ++c)
        EXPECT_EQ(std::vector<double>(buffers.out[c].begin(), buffers.out[c].end()), expected[c]) << c;
    }
  }
}

// Blocks longer than the announced block size, and channels the host passes no buffer for.
TEST(PluginAudio, LongBlocksAndMissingBuffers)
{
  const std::vector<double> left = FloatExact(Noise(20000, 17));
  const std::vector<double> right = FloatExact(Noise(20000, 18));
  auto reference = LoadReady();
  ASSERT_TRUE(reference);
  // Blocks of 256 stay within the announced 512 and give the reference for the single block of
  // 20000 below.
  const Outputs expected = RenderDouble(*reference, left, right, 256);

  for (Call call : {Call::kDouble, Call::kFloat, Call::kAccumulating})
  {
    auto plug = LoadReady(); // block size 512
    ASSERT_TRUE(plug);
    const Outputs out = Render(*plug, left, right, call, 20000);
    EXPECT_EQ(out, expected);
  }

  const int frames = static_cast<int>(left.size());
  // With no output array at all there is nowhere to look for a result; that round only requires
  // the call to return.
  for (bool nullArray : {false, true})
  {
    SCOPED_TRACE(nullArray ? "no output array" : "no Mid and Side buffers");
    auto plug = LoadReady();
    ASSERT_TRUE(plug);
    Buffers<double> buffers(frames);
    buffers.in[0] = left;
    buffers.in[1] = right;
    // Leaves out only the four extra channels. The main pair must still equal the reference, so
    // its computation may not depend on Mid and Side having a buffer.
    for (int c = 2; c < kNumOutputs; ++c)
      buffers.outPtrs[static_cast<size_t>(c)] = nullptr;
    plug->ProcessDoubleReplacing(buffers.inPtrs.data(), nullArray ? nullptr : buffers.outPtrs.data(), frames);
    if (!nullArray)
    {
      EXPECT_EQ(buffers.out[0], expected[0]);
      EXPECT_EQ(buffers.out[1], expected[1]);
    }
  }

  // A missing input is silence.
  auto plug = LoadReady();
  ASSERT_TRUE(plug);
  // Bypass keeps the two channels apart, so the missing right input can be seen by itself at the
  // right output.
  plug->SetParameter(kBypass, 1.f);
  Buffers<float> buffers(frames);
  buffers.in[0].assign(left.begin(), left.end());
  buffers.inPtrs[1] = nullptr;
  plug->ProcessReplacing(buffers.inPtrs.data(), buffers.outPtrs.data(), frames);
  EXPECT_EQ(buffers.out[0][kLatency44k], static_cast<float>(left[0]));
  EXPECT_TRUE(AllEqual(std::vector<double>(buffers.out[1].begin(), buffers.out[1].end()), 0.));
}

TEST(PluginAudio, DenormalInputsEnterAsZero)
{
  auto plug = LoadReady();
  ASSERT_TRUE(plug);
  plug->SetParameter(kBypass, 1.f);
  // The smallest normal float is about 1.18e-38: 1e-40 falls below it and must vanish, while 1e-30
  // lies above it and must pass. Here the denormal first arises when the double is narrowed.
  const std::vector<double> tiny(6000, 1e-40); // denormal as a float, normal as a double
  const std::vector<double> small(6000, 1e-30);
  const Outputs out = RenderDouble(*plug, tiny, small);
  EXPECT_TRUE(AllEqual(out[0], 0.));
  EXPECT_EQ(out[1][kLatency44k], static_cast<double>(1e-30f));

  auto floatPlug = LoadReady();
  ASSERT_TRUE(floatPlug);
  floatPlug->SetParameter(kBypass, 1.f);
  std::vector<float> denormal(6000, 1e-40f);
  // Makes sure the host side really hands over a denormal, so that the zeros at the output are the
  // plug-in's work.
  ASSERT_EQ(std::fpclassify(denormal[0]), FP_SUBNORMAL);
  const Outputs floatOut = RenderFloat(*floatPlug, std::vector<double>(denormal.begin(), denormal.end()), small,
                                       Call::kFloat);
  EXPECT_TRUE(AllEqual(floatOut[0], 0.));
}

// The two flags belong to the host's audio thread: whatever the host had, it finds again after a block.
TEST(PluginAudio, DenormalFlagsAreTheHostsAgainAfterEveryKindOfBlock)
{
  // Bits of the SSE control and status register, which each thread has for itself.
  constexpr unsigned kFlushToZero = 1u << 15;
  constexpr unsigned kDenormalsAreZero = 1u << 6;
  // The low six bits are left out of the comparison because ordinary rounding during a block may
  // set them.
  constexpr unsigned kExceptionFlags = 0x3F; // sticky, set by the arithmetic itself
  const std::vector<double> left = Noise(512, 19);
  auto plug = LoadReady();
  ASSERT_TRUE(plug);
  // The test's own state with both flags off, so each combination below starts from a known value.
  const unsigned saved = _mm_getcsr() & ~(kFlushToZero | kDenormalsAreZero);
  for (Call call : {Call::kDouble, Call::kFloat, Call::kAccumulating})
  {
    for (bool empty : {false, true})
    {
      for (unsigned flags : {0u, kFlushToZero, kDenormalsAreZero, kFlushToZero | kDenormalsAreZero})
      {
        _mm_setcsr(saved | flags);
        if (empty)
          ProcessEmptyBlock(*plug, call);
        else
          Render(*plug, left, left, call);
        // Read straight after the block and put back before the expectation runs, so that no other
        // arithmetic can disturb the reading and the test framework works under the usual
        // settings.
        const unsigned after = _mm_getcsr() & ~kExceptionFlags;
        _mm_setcsr(saved);
        EXPECT_EQ(after, (saved | flags) & ~kExceptionFlags) << "empty " << empty << ", flags " << flags;
      }
    }
  }
}

TEST(PluginAudio, ZeroAndNegativeFrameCountsWriteNothing)
{
  const std::vector<double> left = Noise(9000, 20);
  const std::vector<double> right = Noise(9000, 21);
  auto reference = LoadReady();
  auto plug = LoadReady();
  ASSERT_TRUE(reference && plug);
  // Both instances get the same history. Only one then receives the empty and negative calls, so a
  // difference in the last comparison could only come from those.
  RenderDouble(*reference, left, right);
  RenderDouble(*plug, left, right);
  // Negative counts matter because they would become huge if turned into an unsigned length.
  for (int frames : {0, -1, -512})
  {
    Buffers<double> buffers(16, 0.25);
    plug->ProcessDoubleReplacing(buffers.inPtrs.data(), buffers.outPtrs.data(), frames);
    Buffers<float> floatBuffers(16, 0.25f);
    plug->ProcessReplacing(floatBuffers.inPtrs.data(), floatBuffers.outPtrs.data(), frames);
    // The accumulating call may follow on the same buffers: nothing was replaced before it and it
    // must add nothing, so the fill is still expected.
    plug->ProcessAccumulating(floatBuffers.inPtrs.data(), floatBuffers.outPtrs.data(), frames);
    for (size_t c = 0; c < kNumOutputs; ++c)
    {
      EXPECT_TRUE(AllEqual(buffers.out[c], 0.25));
      EXPECT_TRUE(AllEqual(std::vector<double>(floatBuffers.out[c].begin(), floatBuffers.out[c].end()), 0.25));
    }
  }
  // The signal path has not moved.
  EXPECT_EQ(RenderDouble(*plug, left, right), RenderDouble(*reference, left, right));
}

// Before the first reset a block writes silence and leaves the signal path as a reset would find it.
TEST(PluginAudio, BlockBeforeAnyReset)
{
  const std::vector<double> left = Noise(9000, 22);
  const std::vector<double> right = Noise(9000, 23);
  for (const char* host : {"vsthost", "Live"})
  {
    SCOPED_TRACE(host);
    vsthost::InstanceOptions options;
    options.productName = host;
    auto early = Load(options);
    ASSERT_TRUE(early);
    // Unlike LoadReady, this stops after opening: no rate, block size or resume has caused a reset
    // yet.
    early->Open();
    Buffers<double> buffers(9000, 0.25);
    buffers.in[0] = left;
    buffers.in[1] = right;
    early->ProcessDoubleReplacing(buffers.inPtrs.data(), buffers.outPtrs.data(), 9000);
    // For this product name Mid and Side stay untouched even before the first reset, so channels 2
    // to 5 keep the 0.25 while the main pair is silenced.
    const bool live = std::string(host) == "Live";
    for (size_t c = 0; c < kNumOutputs; ++c)
      EXPECT_TRUE(AllEqual(buffers.out[c], live && c >= 2 ? 0.25 : 0.)) << c;
    const Outputs floatOut = RenderFloat(*early, left, right, Call::kFloat);
    EXPECT_TRUE(AllEqual(floatOut[0], 0.));

    // This is the first reset of the early instance. The other one has gone through the full
    // LoadReady, so equal renders show that the blocks before it left no trace.
    early->SetSampleRate(44100.f);
    auto fresh = LoadReady(44100.f, options);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(RenderDouble(*early, left, right), RenderDouble(*fresh, left, right));
  }
}

TEST(PluginAutomation, PowerMonoForcesSpreadToPowerAndTellsTheHost)
{
  // The notice is expected even when the parameter already stands at 0, so both starting values
  // are tried.
  for (float spreadBefore : {1.f, 0.f})
  {
    SCOPED_TRACE(spreadBefore);
    auto plug = LoadReady();
    ASSERT_TRUE(plug);
    plug->SetParameter(kSpread, spreadBefore);
    plug->ClearCalls();
    // 1 is option 5 of 6, "Power Mono". Choosing it must set kSpread to 0 and report exactly that
    // one parameter to the host.
    plug->SetParameter(kOutputMode, 1.f);
    const std::vector<vsthost::HostCall> automation = plug->CallsWith(vst::HostOp::kAutomate);
    ASSERT_EQ(automation.size(), 1u);
    EXPECT_EQ(automation[0].index, kSpread);
    EXPECT_EQ(automation[0].opt, 0.f);
    EXPECT_EQ(plug->GetParameter(kSpread), 0.f);
    EXPECT_EQ(plug->ParamDisplay(kSpread), "Power");
    EXPECT_EQ(plug->ParamDisplay(kOutputMode), "Power Mono");
  }

  // Other host changes are not echoed back.
  auto plug = LoadReady();
  ASSERT_TRUE(plug);
  plug->ClearCalls();
  // 0.8 is option 4 of 6, the right side mode, so the loop sets each parameter without selecting
  // "Power Mono" and no notice is due.
  for (int i = 0; i < kNumParams; ++i)
    plug->SetParameter(i, i == kOutputMode ? 0.8f : 0.3f);
  plug->SetProgram(0);
  EXPECT_TRUE(plug->CallsWith(vst::HostOp::kAutomate).empty());
}

// "Linear" set while in "Power Mono" is held by the parameter, but the engine keeps the power law,
// also after the mode changes, until "Spread" itself changes again.
TEST(PluginAutomation, SpreadSetDuringPowerMonoKeepsThePowerLaw)
{
  const std::vector<double> left = Noise(16384, 24);
  std::vector<double> right = Noise(16384, 25);
  for (size_t i = 0; i < right.size(); ++i)
    right[i] = 0.5 * left[i] + 0.5 * right[i];

  // power goes through "Power Mono" and back without touching the spread, held sets it to linear
  // in between, and linear never enters that mode.
  auto power = LoadReady();
  auto held = LoadReady();
  auto linear = LoadReady();
  ASSERT_TRUE(power && held && linear);
  power->SetParameter(kOutputMode, 1.f);
  held->SetParameter(kOutputMode, 1.f);
  held->SetParameter(kSpread, 1.f);
  // The parameter shows what the host asked for although the engine does not follow it yet; the
  // renders below reveal the law in use.
  EXPECT_EQ(held->ParamDisplay(kSpread), "Linear");
  held->SetParameter(kOutputMode, 0.f);
  power->SetParameter(kOutputMode, 0.f);
  linear->SetParameter(kSpread, 1.f);

  const Outputs fromPower = RenderDouble(*power, left, right);
  const Outputs fromHeld = RenderDouble(*held, left, right);
  const Outputs fromLinear = RenderDouble(*linear, left, right);
  // Mid carries the centre, on which the law acts, so exact equality means that held still runs
  // the power law.
  EXPECT_EQ(fromHeld[2], fromPower[2]);
  // The control: the two laws must differ on this signal, or the equality above would say nothing.
  EXPECT_NE(fromLinear[2], fromPower[2]);

  // The parameter already holds this value. Setting it again outside "Power Mono" must still pass
  // it on to the engine.
  held->SetParameter(kSpread, 1.f);
  // Both instances hold the history of the renders above, made under different laws. Switching off
  // resets it, so the last comparison starts from the same state and depends on the law alone.
  linear->Suspend();
  held->Suspend();
  EXPECT_EQ(RenderDouble(*held, left, right)[2], RenderDouble(*linear, left, right)[2]);
}
