// Checks on the plug-in object itself, for what a VST 2.4 host cannot see: bus names, the host
// identity table, the derived members behind parameters and resets, and the block against its chain
// written out sample by sample, with parameters changed between blocks and, from a second thread,
// inside one.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "Ambrelune.h"
#include "DenormalFlush.h"
#include "HostLocale.h"
#include "IPlugHosts.h"

namespace
{

// Opens the members the block reads.
class InspectedAmbrelune : public Ambrelune
{
public:
  InspectedAmbrelune() : Ambrelune(iplug::InstanceInfo{}) {}
  using Ambrelune::mBalance;
  using Ambrelune::mBypass;
  using Ambrelune::mCenterEnvelope;
  using Ambrelune::mCenterGain;
  using Ambrelune::mCenterSideMix;
  using Ambrelune::mEditorResyncPending;
  using Ambrelune::mInputEnvelope;
  using Ambrelune::mLeftSideGain;
  using Ambrelune::mOneMinusReleaseCoeff;
  using Ambrelune::mOutputMode;
  using Ambrelune::mReleaseCoeff;
  using Ambrelune::mRightSideGain;
  using Ambrelune::mRingSuppress;
  using Ambrelune::mSideGain;
  using Ambrelune::mSpreadLinear;
  using Ambrelune::mTrimDb;
  using Ambrelune::mTrimGain;

  // What the host's set-parameter does.
  void HostSets(int paramIdx, double normalised) { SetParameterFromHost(paramIdx, normalised); }
};

} // namespace

TEST(PluginBusNames, ByDirectionAndIndex)
{
  struct Case
  {
    iplug::ERoute direction;
    int busIdx;
    const char* expected;
  };
  const Case cases[] = {
    {iplug::kOutput, 0, "Main Out"}, {iplug::kOutput, 1, "Mid Out"}, {iplug::kOutput, 2, "Side Out"},
    {iplug::kOutput, 3, "previous"}, {iplug::kOutput, -1, "previous"}, {iplug::kInput, 0, "Input"},
    {iplug::kInput, 5, "Input"},
  };
  const InspectedAmbrelune plug;
  const iplug::IPlugProcessor& processor = plug;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << " bus " << c.busIdx);
    WDL_String name("previous");
    processor.GetBusName(c.direction, c.busIdx, 3, name);
    EXPECT_STREQ(name.Get(), c.expected);
  }
}

// Also under a Turkish locale, whose lower case of "I" is not "i".
TEST(PluginHostIdentity, FirstKnownNameInTheProductNameDecides)
{
  struct Case
  {
    const char* productName;
    iplug::EHost expected;
  };
  const Case cases[] = {
    {"Live", iplug::kHostLive},
    {"Ableton LIVE 11", iplug::kHostLive},
    {"FL Studio (Fruity Wrapper)", iplug::kHostFruity},
    {"REAPER", iplug::kHostReaper},
    {"Ardour", iplug::kHostArdour},
    {"BITWIG STUDIO", iplug::kHostBitwig},
    {"Carla live rack", iplug::kHostCarla}, // earlier in the list than "live"
    {"fruity live", iplug::kHostFruity},
    {"vsthost", iplug::kHostUnknown},
    {"", iplug::kHostUnknown},
    {nullptr, iplug::kHostUnknown},
  };
  for (const char* locale : {"C", testlocale::kTurkish})
  {
    SCOPED_TRACE(locale);
    const testlocale::ScopedHostLocale hostLocale(locale);
    ASSERT_TRUE(hostLocale.InForce());
    for (const Case& c : cases)
    {
      SCOPED_TRACE(c.productName ? c.productName : "(null)");
      EXPECT_EQ(iplug::LookUpHost(c.productName), c.expected);
    }
  }
}

namespace
{

// The host sets a parameter in real units.
void SetValue(InspectedAmbrelune& plug, int paramIdx, double value)
{
  plug.HostSets(paramIdx, plug.GetParam(paramIdx)->ToNormalized(value));
}

} // namespace

TEST(PluginParameterReactions, MixLawForMixAndBalance)
{
  const float third = 1.f / 3.f;
  const float rootThird = std::sqrt(1.f / 3.f);
  struct Case
  {
    double percent;
    float first;  // mCenterGain, mRightSideGain
    float second; // mSideGain, mLeftSideGain
  };
  const Case cases[] = {
    {0., 0.f, 1.f}, {10., third, 1.f}, {25., rootThird, 1.f}, {50., 1.f, 1.f}, {75., 1.f, rootThird}, {100., 1.f, 0.f},
  };
  InspectedAmbrelune plug;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.percent);
    SetValue(plug, kCenterSideMix, c.percent);
    SetValue(plug, kLeftRightBalance, c.percent);
    EXPECT_FLOAT_EQ(plug.mCenterSideMix.load(), static_cast<float>(c.percent));
    EXPECT_FLOAT_EQ(plug.mBalance.load(), static_cast<float>(c.percent));
    EXPECT_NEAR(plug.mCenterGain.load(), c.first, 1e-6);
    EXPECT_NEAR(plug.mSideGain.load(), c.second, 1e-6);
    EXPECT_NEAR(plug.mRightSideGain.load(), c.first, 1e-6);
    EXPECT_NEAR(plug.mLeftSideGain.load(), c.second, 1e-6);
    // The larger gain is exactly 1.
    EXPECT_EQ(std::max(plug.mCenterGain.load(), plug.mSideGain.load()), 1.f);
  }
  // The ends are exact.
  SetValue(plug, kCenterSideMix, 0.);
  EXPECT_EQ(plug.mCenterGain.load(), 0.f);
  SetValue(plug, kLeftRightBalance, 100.);
  EXPECT_EQ(plug.mLeftSideGain.load(), 0.f);
  EXPECT_EQ(plug.mRightSideGain.load(), 1.f);
}

TEST(PluginParameterReactions, TrimFlagsAndMode)
{
  InspectedAmbrelune plug;
  plug.OnParamReset(iplug::kReset);
  EXPECT_EQ(plug.mTrimGain.load(), 1.f);
  EXPECT_EQ(plug.mCenterGain.load(), 1.f);
  EXPECT_EQ(plug.mSideGain.load(), 1.f);
  EXPECT_EQ(plug.mLeftSideGain.load(), 1.f);
  EXPECT_EQ(plug.mRightSideGain.load(), 1.f);
  EXPECT_FALSE(plug.mBypass.load());
  EXPECT_TRUE(plug.mRingSuppress.load());

  struct TrimCase
  {
    double db;
    float gain;
  };
  for (const TrimCase& c : {TrimCase{-6., std::pow(10.f, -0.3f)}, TrimCase{0., 1.f}, TrimCase{6., std::pow(10.f, 0.3f)},
                            TrimCase{-3.5, std::pow(10.f, -3.5f / 20.f)}})
  {
    SetValue(plug, kOutputTrim, c.db);
    EXPECT_FLOAT_EQ(plug.mTrimDb.load(), static_cast<float>(c.db));
    EXPECT_EQ(plug.mTrimGain.load(), c.gain) << c.db;
  }

  SetValue(plug, kBypass, 1.);
  EXPECT_TRUE(plug.mBypass.load());
  SetValue(plug, kRingSuppress, 0.);
  EXPECT_FALSE(plug.mRingSuppress.load());
  for (int mode = 0; mode < kNumOutputModes; ++mode)
  {
    SetValue(plug, kOutputMode, mode);
    EXPECT_EQ(plug.mOutputMode.load(), mode);
  }
}

TEST(PluginParameterReactions, PowerMonoForcesPowerSpread)
{
  InspectedAmbrelune plug;
  plug.OnParamReset(iplug::kReset);
  SetValue(plug, kSpread, kSpreadLinear);
  EXPECT_TRUE(plug.mSpreadLinear.load());

  SetValue(plug, kOutputMode, kPowerMono);
  EXPECT_EQ(plug.GetParam(kSpread)->Value(), kSpreadPower);
  EXPECT_FALSE(plug.mSpreadLinear.load());

  // "Linear" is held while the mode is "Power Mono", but the engine keeps the power law,
  SetValue(plug, kSpread, kSpreadLinear);
  EXPECT_EQ(plug.GetParam(kSpread)->Value(), kSpreadLinear);
  EXPECT_FALSE(plug.mSpreadLinear.load());
  // also after leaving it, until "Spread" changes again.
  SetValue(plug, kOutputMode, kAdjustable);
  EXPECT_FALSE(plug.mSpreadLinear.load());
  SetValue(plug, kSpread, kSpreadLinear);
  EXPECT_TRUE(plug.mSpreadLinear.load());
}

TEST(PluginParameterReactions, IndexOutOfRangeChangesNothingButArmsTheResync)
{
  InspectedAmbrelune plug;
  plug.OnParamReset(iplug::kReset);
  SetValue(plug, kCenterSideMix, 20.);
  SetValue(plug, kOutputMode, kLeftSide);
  for (int idx : {-1, 7, 1000})
  {
    plug.mEditorResyncPending.store(false);
    plug.OnParamChange(idx);
    EXPECT_TRUE(plug.mEditorResyncPending.load());
    EXPECT_FLOAT_EQ(plug.mCenterSideMix.load(), 20.f);
    EXPECT_EQ(plug.mOutputMode.load(), kLeftSide);
    EXPECT_EQ(plug.mTrimGain.load(), 1.f);
  }
  // Without an editor the resync stays armed.
  plug.OnIdle();
  EXPECT_TRUE(plug.mEditorResyncPending.load());
}

namespace
{

// Records what reaches the editor side.
class RecordingAmbrelune : public InspectedAmbrelune
{
public:
  void OnParamChangeUI(int paramIdx, iplug::EParamSource source) override
  {
    mUICalls.push_back({paramIdx, source});
    Ambrelune::OnParamChangeUI(paramIdx, source);
  }
  std::vector<std::pair<int, iplug::EParamSource>> mUICalls;
};

// Renders noise with a strong centre (right = 0.7 left) and returns the six outputs.
std::vector<std::vector<double>> ProcessNoise(Ambrelune& plug, int frames, unsigned seed)
{
  std::vector<double> left(static_cast<size_t>(frames));
  std::vector<double> right(static_cast<size_t>(frames));
  unsigned state = seed;
  for (int i = 0; i < frames; ++i)
  {
    state = state * 1664525u + 1013904223u;
    left[static_cast<size_t>(i)] = static_cast<double>(state >> 8) / 16777216.0 - 0.5;
    right[static_cast<size_t>(i)] = 0.7 * left[static_cast<size_t>(i)];
  }
  std::vector<std::vector<double>> out(6, std::vector<double>(static_cast<size_t>(frames)));
  double* in[2] = {left.data(), right.data()};
  double* o[6];
  for (size_t c = 0; c < 6; ++c)
    o[c] = out[c].data();
  plug.ProcessBuffers(in, o, frames);
  return out;
}

} // namespace

TEST(PluginReset, ReleaseCoefficientByRate)
{
  struct Case
  {
    double rate;
    float k;
  };
  const Case cases[] = {
    {44100., 0.999f}, {96000., powf(0.999f, 44100.f / 96000.f)}, {0., 0.f}, {INFINITY, 1.f}, {-44100., 1.f / 0.999f},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.rate);
    InspectedAmbrelune plug;
    plug.SetSampleRate(c.rate);
    plug.OnReset();
    EXPECT_FLOAT_EQ(plug.mReleaseCoeff, c.k);
    EXPECT_EQ(plug.mOneMinusReleaseCoeff, 1.f - plug.mReleaseCoeff);
  }
  InspectedAmbrelune exact;
  exact.SetSampleRate(44100.);
  exact.OnActivate(true);
  EXPECT_EQ(exact.mReleaseCoeff, 0.999f);
  EXPECT_EQ(exact.mOneMinusReleaseCoeff, 1.f - 0.999f);

  InspectedAmbrelune notANumber;
  notANumber.SetSampleRate(NAN);
  notANumber.OnReset();
  EXPECT_TRUE(std::isnan(notANumber.mReleaseCoeff));
  EXPECT_EQ(notANumber.GetLatency(), 4096);
}

TEST(PluginReset, EnvelopesHoldWhileTheGateIsOffAndClearOnReset)
{
  InspectedAmbrelune plug;
  plug.OnParamReset(iplug::kReset);
  plug.SetSampleRate(44100.);
  plug.OnReset();
  ProcessNoise(plug, 10000, 1);
  const float input = plug.mInputEnvelope;
  const float center = plug.mCenterEnvelope;
  EXPECT_GT(input, 0.f);
  EXPECT_GT(center, 0.f);

  plug.HostSets(kRingSuppress, 0.);
  ProcessNoise(plug, 3000, 2);
  EXPECT_EQ(plug.mInputEnvelope, input);
  EXPECT_EQ(plug.mCenterEnvelope, center);

  plug.HostSets(kRingSuppress, 1.);
  ProcessNoise(plug, 1, 3);
  EXPECT_NE(plug.mInputEnvelope, input); // continues from the held values

  plug.OnActivate(false);
  EXPECT_NE(plug.mInputEnvelope, 0.f); // switching off does nothing of its own
  plug.OnReset();
  EXPECT_EQ(plug.mInputEnvelope, 0.f);
  EXPECT_EQ(plug.mCenterEnvelope, 0.f);
}

// An envelope that a non-finite level has poisoned starts again from zero on the sample that poisoned it.
TEST(PluginReset, ANonFiniteEnvelopeIsZeroAfterItsNextUpdate)
{
  for (float poison : {NAN, INFINITY})
  {
    for (bool centerEnvelope : {true, false})
    {
      SCOPED_TRACE(testing::Message() << poison << (centerEnvelope ? " centre envelope" : " input envelope"));
      InspectedAmbrelune plug;
      plug.OnParamReset(iplug::kReset);
      plug.SetSampleRate(44100.);
      plug.OnReset();
      ProcessNoise(plug, 9000, 1);
      float& poisoned = centerEnvelope ? plug.mCenterEnvelope : plug.mInputEnvelope;
      poisoned = poison;
      ProcessNoise(plug, 1, 2);
      EXPECT_EQ(poisoned, 0.f);
    }
  }
}

// OnParamChange(kSpread) on one thread reads the mode and then writes the flag; a "Power Mono" choice on
// another thread in between leaves the flag set under "Power Mono". The engine still gets the power law.
TEST(PluginParameterReactions, PowerMonoRunsThePowerLawWhateverTheFlagARaceLeft)
{
  InspectedAmbrelune raced;
  InspectedAmbrelune clean;
  for (InspectedAmbrelune* plug : {&raced, &clean})
  {
    plug->OnParamReset(iplug::kReset);
    plug->SetSampleRate(44100.);
    plug->OnReset();
    SetValue(*plug, kOutputMode, kPowerMono);
  }
  raced.mSpreadLinear.store(true);
  const auto racedOut = ProcessNoise(raced, 12000, 1);
  const auto cleanOut = ProcessNoise(clean, 12000, 1);
  EXPECT_EQ(racedOut[0], cleanOut[0]);
  EXPECT_EQ(racedOut[2], cleanOut[2]);
}

TEST(PluginAudioModes, ValuesOutsideTheModesMixAsPowerMono)
{
  std::vector<double> reference;
  for (int mode : {5, 6, -1, 1000})
  {
    SCOPED_TRACE(mode);
    InspectedAmbrelune plug;
    plug.OnParamReset(iplug::kReset);
    plug.SetSampleRate(44100.);
    plug.OnReset();
    plug.mOutputMode.store(mode);
    std::vector<double> left(9000), right(9000), mainL(9000), mainR(9000), spare(9000);
    for (size_t i = 0; i < left.size(); ++i)
    {
      left[i] = std::sin(0.01 * static_cast<double>(i));
      right[i] = 0.3 * std::cos(0.017 * static_cast<double>(i));
    }
    double* in[2] = {left.data(), right.data()};
    double* out[6] = {mainL.data(), mainR.data(), spare.data(), spare.data(), spare.data(), spare.data()};
    plug.ProcessBuffers(in, out, 9000);
    EXPECT_EQ(mainL, mainR);
    if (reference.empty())
      reference = mainL;
    EXPECT_EQ(mainL, reference);
  }
}

TEST(PluginEditorTraffic, HostChangesReachTheEditorSideOnTheTimerTick)
{
  RecordingAmbrelune plug;
  plug.OnParamReset(iplug::kReset);
  plug.mUICalls.clear();

  plug.HostSets(kOutputTrim, 0.25);
  plug.HostSets(kBypass, 1.);
  plug.HostSets(kOutputTrim, 0.75);
  EXPECT_TRUE(plug.mUICalls.empty());
  plug.OnTimer();
  const std::vector<std::pair<int, iplug::EParamSource>> expected = {{kBypass, iplug::kDelegate},
                                                                      {kOutputTrim, iplug::kDelegate}};
  EXPECT_EQ(plug.mUICalls, expected);
  plug.mUICalls.clear();
  plug.OnTimer();
  EXPECT_TRUE(plug.mUICalls.empty());

  // A program recall: each parameter once on the recall's thread, then every one on the next tick.
  EXPECT_TRUE(plug.RestorePreset(0));
  EXPECT_EQ(plug.mUICalls.size(), 7u);
  EXPECT_EQ(plug.mUICalls[0].second, iplug::kPresetRecall);
  plug.mUICalls.clear();
  plug.OnTimer();
  ASSERT_EQ(plug.mUICalls.size(), 7u);
  for (int i = 0; i < kNumParams; ++i)
    EXPECT_EQ(plug.mUICalls[static_cast<size_t>(i)].first, i);
  EXPECT_EQ(plug.GetParam(kOutputTrim)->Value(), 0.);
}

namespace
{

std::vector<std::array<intptr_t, 3>> gHostCalls; // opcode, index, value

intptr_t RecordingHost(vst::AEffect*, int32_t opcode, int32_t index, intptr_t value, void*, float)
{
  gHostCalls.push_back({opcode, index, value});
  return opcode == vst::HostOp::kSizeWindow ? 1 : 0;
}

} // namespace

TEST(PluginEditorTraffic, EditorResizeAsksTheHostToSizeItsWindow)
{
  iplug::InstanceInfo info;
  info.hostCallback = RecordingHost;
  Ambrelune plug(info);
  gHostCalls.clear();
  EXPECT_TRUE(plug.EditorResizeFromUI(544, 346));
  ASSERT_EQ(gHostCalls.size(), 1u);
  EXPECT_EQ(gHostCalls[0], (std::array<intptr_t, 3>{vst::HostOp::kSizeWindow, 544, 346}));
}

TEST(PluginDenormalFlush, FlushesInsideAndGivesTheThreadsFlagsBackWhenAnExceptionPasses)
{
  const unsigned saved = _mm_getcsr();
  for (unsigned flags : {0u, DenormalFlush::kFlushToZero, DenormalFlush::kDenormalsAreZero, DenormalFlush::kFlags})
  {
    _mm_setcsr((saved & ~DenormalFlush::kFlags) | flags);
    try
    {
      const DenormalFlush flush;
      EXPECT_EQ(_mm_getcsr() & DenormalFlush::kFlags, DenormalFlush::kFlags);
      throw 1;
    }
    catch (int)
    {
    }
    EXPECT_EQ(_mm_getcsr() & DenormalFlush::kFlags, flags);
  }
  _mm_setcsr(saved);
}

namespace
{

// What the block reads, as a test sets it straight into the members.
struct BlockParameters
{
  bool bypass = false;
  bool spreadLinear = false;
  bool ringSuppress = true;
  int32_t mode = kAdjustable;
  float trim = 1.f;
  float centerGain = 1.f;
  float sideGain = 1.f;
  float leftSideGain = 1.f;
  float rightSideGain = 1.f;
};

void Apply(InspectedAmbrelune& plug, const BlockParameters& p)
{
  plug.mBypass.store(p.bypass);
  plug.mSpreadLinear.store(p.spreadLinear);
  plug.mRingSuppress.store(p.ringSuppress);
  plug.mOutputMode.store(p.mode);
  plug.mTrimGain.store(p.trim);
  plug.mCenterGain.store(p.centerGain);
  plug.mSideGain.store(p.sideGain);
  plug.mLeftSideGain.store(p.leftSideGain);
  plug.mRightSideGain.store(p.rightSideGain);
}

// The block's chain written out sample by sample, through the delay line's and the engine's own
// Process2: conversion, delay, centre (the power law under "Power Mono"), the gate with its envelopes
// (a non-finite one starts again from 0), sides, mix, bypass and the six outputs.
class SampleBySample
{
public:
  SampleBySample(int fftSize, float releaseCoeff, float oneMinusReleaseCoeff)
  : mReleaseCoeff(releaseCoeff)
  , mOneMinusReleaseCoeff(oneMinusReleaseCoeff)
  {
    mEngine.SetUpProcessor(fftSize, 44100.f);
    mDelay.SetUpDelay(mEngine.GetLatency());
  }

  std::array<double, 6> Process(const BlockParameters& p, double inL, double inR)
  {
    const float left = static_cast<float>(inL);
    const float right = static_cast<float>(inR);
    float dryL;
    float dryR;
    mDelay.Process2(left, right, dryL, dryR);
    float center;
    float centerCopy;
    mEngine.Process2(left, right, center, centerCopy, p.spreadLinear && p.mode != kPowerMono);
    if (p.ringSuppress)
    {
      Follow(mCenterEnvelope, Root64(std::fabs(center)));
      const float drySum = dryL + dryR;
      Follow(mInputEnvelope, Root64(std::fabs(drySum + drySum)));
      if (mCenterEnvelope > mInputEnvelope)
        center = 0.f;
    }
    const float sideL = dryL - center;
    const float sideR = dryR - center;
    float mainL;
    float mainR;
    switch (p.mode)
    {
    case kAdjustable:
      mainL = p.trim * ((p.sideGain * p.leftSideGain) * sideL + p.centerGain * center);
      mainR = p.trim * ((p.sideGain * p.rightSideGain) * sideR + p.centerGain * center);
      break;
    case kMiddleCenter: mainL = mainR = center; break;
    case kStereoSides: mainL = sideL; mainR = sideR; break;
    case kLeftSide: mainL = sideL; mainR = 0.f; break;
    case kRightSide: mainL = 0.f; mainR = sideR; break;
    default: mainL = mainR = ((sideL + sideR) * Ambrelune::kPowerMonoSideGain + center) * p.trim; break;
    }
    if (p.bypass)
    {
      mainL = dryL;
      mainR = dryR;
    }
    return {mainL, mainR, center, center, sideL, sideR};
  }

private:
  static float Root64(float x)
  {
    for (int root = 0; root < 6; ++root)
      x = std::sqrt(x);
    return x;
  }

  void Follow(float& envelope, float x) const
  {
    if (x > envelope)
      envelope = x;
    else
      envelope = envelope * mReleaseCoeff + x * mOneMinusReleaseCoeff;
    if (!std::isfinite(envelope))
      envelope = 0.f;
  }

  FFTOLAProcessor mEngine;
  FIRDelayComp2 mDelay;
  float mCenterEnvelope = 0.f;
  float mInputEnvelope = 0.f;
  const float mReleaseCoeff;
  const float mOneMinusReleaseCoeff;
};

// Equal bits, or both NaN (a NaN's payload is no part of the result).
bool SameSample(double a, double b)
{
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

BlockParameters RandomParameters(std::mt19937& rng)
{
  const int32_t modes[] = {kAdjustable, kMiddleCenter, kStereoSides, kLeftSide, kRightSide, kPowerMono, 6, -1};
  const float gains[] = {0.f, 0.3f, 1.f, 1.7f};
  auto pick = [&rng](const auto& values) { return values[rng() % std::size(values)]; };
  BlockParameters p;
  p.bypass = rng() % 4 == 0;
  p.spreadLinear = rng() % 2 == 0;
  p.ringSuppress = rng() % 4 != 0;
  p.mode = pick(modes);
  p.trim = pick(gains);
  p.centerGain = pick(gains);
  p.sideGain = pick(gains);
  p.leftSideGain = pick(gains);
  p.rightSideGain = pick(gains);
  return p;
}

struct BlockCase
{
  const char* name;
  double sampleRate;
  bool nonFinite; // an infinite and a NaN input sample
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class PluginBlock : public ::testing::TestWithParam<BlockCase>
{
};

// The block gives, bit for bit, what the chain gives sample by sample, with every parameter changed
// between blocks of 1 to 3000 samples: blocks that straddle or end on the engine's frame completions and
// the block's own chunks, and 1-sample blocks on completions, whose law may differ from their
// neighbours'.
TEST_P(PluginBlock, SameOutputAsSampleBySample)
{
  const BlockCase& c = GetParam();
  InspectedAmbrelune plug;
  plug.OnParamReset(iplug::kReset);
  plug.SetSampleRate(c.sampleRate);
  plug.OnReset();
  const int latency = plug.GetLatency();
  const int hop = latency / 2;
  SampleBySample reference(2 * latency, plug.mReleaseCoeff, plug.mOneMinusReleaseCoeff);

  // A strong centre (right = 0.7 left + noise) broken off by silences, into which the centre rings on:
  // there the gate closes, as the envelopes' histories decide.
  const int frames = 14 * hop + 777;
  std::mt19937 rng(61);
  std::uniform_real_distribution<double> noise(-0.5, 0.5);
  std::vector<double> left(frames), right(frames);
  for (int t = 0; t < frames; ++t)
  {
    const bool silent = t % 3000 >= 2000;
    left[t] = silent ? 0.0 : noise(rng);
    right[t] = silent ? 0.0 : 0.7 * left[t] + 0.2 * noise(rng);
  }
  if (c.nonFinite)
  {
    left[2 * hop + 10] = INFINITY;
    right[3 * hop + 3] = NAN;
  }
  std::vector<std::vector<double>> out(6, std::vector<double>(frames, -1.0));
  const int sizes[] = {1, 64, 63, 65, 2, 129, 512, 7, 1, 3000, 1000, 1, 128, 2047, 2049};
  size_t next = 0;
  int completions = 0;
  for (int start = 0; start < frames;)
  {
    int n = std::min(sizes[next++ % std::size(sizes)], frames - start);
    // Every other completion gets a block of its own; the rest fall inside blocks.
    const int completion = (start / hop + 1) * hop - 1;
    const bool isolated = (completion / hop) % 2 == 0;
    if (isolated && start < completion && start + n > completion)
      n = completion - start;
    else if (isolated && start == completion)
      n = 1;
    completions += start + n > completion;

    const BlockParameters p = RandomParameters(rng);
    Apply(plug, p);
    double* in[2] = {left.data() + start, right.data() + start};
    double* o[6];
    for (size_t ch = 0; ch < 6; ++ch)
      o[ch] = out[ch].data() + start;
    plug.ProcessBuffers(in, o, n);

    for (int t = start; t < start + n; ++t)
    {
      const std::array<double, 6> expected = reference.Process(p, left[t], right[t]);
      for (size_t ch = 0; ch < 6; ++ch)
        ASSERT_TRUE(SameSample(out[ch][t], expected[ch]))
          << "output " << ch << " sample " << t << " (block at " << start << " of " << n << "): " << out[ch][t]
          << " instead of " << expected[ch];
    }
    start += n;
  }
  EXPECT_GE(completions, 14);
}

INSTANTIATE_TEST_SUITE_P(Cases, PluginBlock,
                         ::testing::Values(BlockCase{"At44k", 44100., false}, BlockCase{"At96k", 96000., false},
                                           BlockCase{"WithNonFiniteInput", 44100., true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace
{

// A parameter that another thread flips to and fro while one long block runs, and the main-left value
// that each of its two settings gives for a sample whose left side is s (the centre is 0: the right
// input is silent).
struct FlippedParameter
{
  const char* name;
  std::function<void(InspectedAmbrelune&, bool)> set;
  std::function<float(bool, float)> mainLeft;
};

void PrintTo(const FlippedParameter& c, std::ostream* os) { *os << c.name; }

class PluginBlockThreads : public ::testing::TestWithParam<FlippedParameter>
{
};

// A change made on another thread while a block runs takes effect from the next sample: the main bus
// switches between the two settings' values in mid-block, also at odd samples, where no chunk of any
// even size could start.
TEST_P(PluginBlockThreads, ParametersAreReadOnEverySample)
{
  const FlippedParameter& c = GetParam();
  InspectedAmbrelune plug;
  plug.OnParamReset(iplug::kReset);
  plug.SetSampleRate(44100.);
  plug.OnReset();
  plug.mTrimGain.store(1.f);
  c.set(plug, false);

  const int frames = 1 << 19;
  std::mt19937 rng(71);
  std::uniform_real_distribution<double> noise(-0.5, 0.5);
  std::vector<double> left(frames), right(frames, 0.0);
  for (double& s : left)
    s = noise(rng);
  std::vector<std::vector<double>> out(6, std::vector<double>(frames));
  double* in[2] = {left.data(), right.data()};
  double* o[6];
  for (size_t ch = 0; ch < 6; ++ch)
    o[ch] = out[ch].data();

  int oddSwitches = 0;
  for (int attempt = 0; attempt < 20 && oddSwitches == 0; ++attempt)
  {
    std::atomic<bool> done{false};
    std::thread flipper([&] {
      for (bool setting = true; !done.load(); setting = !setting)
      {
        c.set(plug, setting);
        for (volatile int spin = 0; spin < 20000; spin = spin + 1)
        {
        }
      }
    });
    plug.ProcessBuffers(in, o, frames);
    done.store(true);
    flipper.join();

    int previous = -1;
    for (int t = 0; t < frames; ++t)
    {
      const float sideL = static_cast<float>(out[4][t]);
      const float mainL = static_cast<float>(out[0][t]);
      ASSERT_EQ(out[2][t], 0.0) << "sample " << t;
      if (c.mainLeft(false, sideL) == c.mainLeft(true, sideL))
        continue; // the first half FFT of the block: silence either way
      const int setting = mainL == c.mainLeft(true, sideL) ? 1 : 0;
      ASSERT_TRUE(setting == 1 || mainL == c.mainLeft(false, sideL)) << "sample " << t << ": " << mainL;
      oddSwitches += previous >= 0 && setting != previous && t % 2 == 1;
      previous = setting;
    }
  }
  EXPECT_GT(oddSwitches, 0);
}

INSTANTIATE_TEST_SUITE_P(
  Cases, PluginBlockThreads,
  ::testing::Values(
    FlippedParameter{"Bypass",
                     [](InspectedAmbrelune& plug, bool on) {
                       plug.mOutputMode.store(kMiddleCenter);
                       plug.mBypass.store(on);
                     },
                     [](bool on, float sideL) { return on ? sideL : 0.f; }},
    FlippedParameter{"OutputMode",
                     [](InspectedAmbrelune& plug, bool sides) { plug.mOutputMode.store(sides ? kStereoSides : kMiddleCenter); },
                     [](bool sides, float sideL) { return sides ? sideL : 0.f; }},
    FlippedParameter{"Trim",
                     [](InspectedAmbrelune& plug, bool louder) {
                       plug.mOutputMode.store(kPowerMono);
                       plug.mTrimGain.store(louder ? 2.f : 1.f);
                     },
                     [](bool louder, float sideL) {
                       return ((sideL + 0.f) * Ambrelune::kPowerMonoSideGain + 0.f) * (louder ? 2.f : 1.f);
                     }}),
  [](const auto& info) { return std::string(info.param.name); });

} // namespace
