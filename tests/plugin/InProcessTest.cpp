// Checks on the plug-in object itself, for what a VST 2.4 host cannot see: bus names, the host
// identity table, and the derived members behind parameters and resets.

#include <gtest/gtest.h>

#include <cmath>

#include "Ambrelune.h"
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
    {"Carla live rack", iplug::kHostCarla}, // earlier in the list than "live"
    {"fruity live", iplug::kHostFruity},
    {"vsthost", iplug::kHostUnknown},
    {"", iplug::kHostUnknown},
    {nullptr, iplug::kHostUnknown},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.productName ? c.productName : "(null)");
    EXPECT_EQ(iplug::LookUpHost(c.productName), c.expected);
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
