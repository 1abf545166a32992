// Checks on the plug-in object itself, for what a VST 2.4 host cannot see: bus names, the host
// identity table, and the derived members behind parameters and resets.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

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
