// The plug-in's editor half of its parameter reactions, on the real editor: controls enabled and
// disabled by output mode, "Power Mono" forcing "Spread", and host changes reaching the controls
// on the editor's tick.
#include "EditorTestSupport.h"

namespace editortest
{
namespace
{

using OutputModeStatesTest = EditorTest;

// Six rows share 116 points from y 38, about 19.33 each, so row 1 is centred at 38 + 19.33 * 1.5 =
// 67.
float RowY(int i) { return 38.f + (116.f / 6.f) * (static_cast<float>(i) + 0.5f); }
constexpr float kOptionX = 243.f;
constexpr float kSpreadX = 207.f;
constexpr float kSpreadY = 67.f;

// Covers the four controls whose state depends on the mode; true means disabled. The order of the
// fields is the order of the columns in kByMode.
struct States
{
  bool mix, balance, trim, spread; // disabled?
};

// Checks all seven parameter controls, so a mode that wrongly disables one of the unaffected three
// fails as well. The option list has to stay enabled, or there would be no way out of a mode by
// mouse.
void ExpectStates(IGraphics& g, const States& s)
{
  EXPECT_EQ(g.GetControl(kMixKnobIdx)->IsDisabled(), s.mix);
  EXPECT_EQ(g.GetControl(kBalanceIdx)->IsDisabled(), s.balance);
  EXPECT_EQ(g.GetControl(kTrimKnobIdx)->IsDisabled(), s.trim);
  EXPECT_EQ(g.GetControl(kSpreadIdx)->IsDisabled(), s.spread);
  for (int idx : {kBypassIdx, kRingSuppressIdx, kOutputModeIdx})
    EXPECT_FALSE(g.GetControl(idx)->IsDisabled()) << "control " << idx;
}

// Indexed by mode number, so the rows must keep the order of the modes and there must be
// kNumOutputModes of them. Mode 0 leaves everything enabled; mode 5 is the one that keeps the trim
// but takes the spread switch away.
const States kByMode[] = {
  {false, false, false, false}, // "Adjustable"
  {true, true, true, false},    // "Middle/Center"
  {true, true, true, false},    // "Stereo Sides"
  {true, true, true, false},    // "Left Side"
  {true, true, true, false},    // "Right Side"
  {true, true, false, true},    // "Power Mono"
};

TEST_F(OutputModeStatesTest, EachModeEnablesTheControlsItUses)
{
  Open();
  // Every mode from every other, chosen in the editor and set by the host.
  for (int from = 0; from < kNumOutputModes; ++from)
  {
    // Pairs with from equal to to are included, so choosing the current mode again must leave its
    // states alone. The states are checked before the tick, because a click applies them at once,
    // and after it, because the tick must not undo them.
    for (int to = 0; to < kNumOutputModes; ++to)
    {
      SCOPED_TRACE(testing::Message() << "clicked from " << from << " to " << to);
      Click(kOptionX, RowY(from));
      Click(kOptionX, RowY(to));
      ExpectStates(G(), kByMode[to]);
      Tick();
      ExpectStates(G(), kByMode[to]);
    }
  }
  for (int mode = 0; mode < kNumOutputModes; ++mode)
  {
    SCOPED_TRACE(testing::Message() << "host sets " << mode);
    // Dividing by 5 maps modes 0 to 5 onto 0 to 1, so mode 3 is sent as 0.6. Host changes are
    // checked only after the tick, which is when they reach the controls.
    HostSetsAndTick(kOutputMode, mode / 5.);
    ExpectStates(G(), kByMode[mode]);
  }
}

TEST_F(OutputModeStatesTest, PowerMonoForcesPowerOntoTheSpreadSwitchWithinOneTick)
{
  Open();
  // Moves the switch away from "Power" first; otherwise the forced 0 could not be told from the
  // default.
  Click(kSpreadX, kSpreadY);
  ASSERT_EQ(Param(kSpread), 1.); // "Linear"
  HostMessages().clear();

  Click(kOptionX, RowY(kPowerMono));
  EXPECT_EQ(Param(kOutputMode), 5.);
  EXPECT_EQ(Param(kSpread), 0.);
  EXPECT_FALSE(plug->mSpreadLinear.load());
  // The forced spread value is sent inside the output-mode gesture, between its value and its End,
  // and has no Begin or End of its own.
  EXPECT_EQ(HostMessages(), (std::vector<HostMessage>{Begin(kOutputMode), Automate(kOutputMode, 1.f),
                                                      Automate(kSpread, 0.f), End(kOutputMode)}));
  Tick();
  // The parameter was already 0 straight after the click; the switch itself is checked once the
  // tick has carried the value over to it.
  EXPECT_EQ(Spread().GetValue(), 0.);
  EXPECT_STREQ(Spread().GetCaption(), "Power");
  ExpectStates(G(), kByMode[kPowerMono]);
  EXPECT_FALSE(plug->mEditorResyncPending.load());

  // Already "Power": the host is told again.
  Click(kOptionX, RowY(kAdjustable));
  HostMessages().clear();
  Click(kOptionX, RowY(kPowerMono));
  EXPECT_EQ(HostMessages(), (std::vector<HostMessage>{Begin(kOutputMode), Automate(kOutputMode, 1.f),
                                                      Automate(kSpread, 0.f), End(kOutputMode)}));
}

TEST_F(OutputModeStatesTest, LinearSetByTheHostInPowerMonoShowsButStaysOffUntilSpreadChanges)
{
  Open();
  // 1.0 is mode 5, "Power Mono". It has to be in force before the host sets the spread, because
  // the case here is a change that arrives during that mode.
  HostSetsAndTick(kOutputMode, 1.);
  HostSetsAndTick(kSpread, 1.);
  EXPECT_EQ(Param(kSpread), 1.);
  EXPECT_FALSE(plug->mSpreadLinear.load());
  EXPECT_STREQ(Spread().GetCaption(), "Linear");
  EXPECT_TRUE(Spread().IsDisabled());

  HostSetsAndTick(kOutputMode, 0.);
  // Leaving the mode does not re-evaluate the spread: the parameter says "Linear" while the flag
  // remains false.
  EXPECT_FALSE(plug->mSpreadLinear.load());
  ExpectStates(G(), kByMode[kAdjustable]);
  // Two clicks take the switch from 1 to 0 and back to 1. The parameter ends where it began, but
  // it has now changed outside "Power Mono", and that sets the flag.
  Click(kSpreadX, kSpreadY);
  Click(kSpreadX, kSpreadY);
  EXPECT_TRUE(plug->mSpreadLinear.load());
}

TEST_F(OutputModeStatesTest, HostChangesReachTheControlsOnTheTickAndSkipAHeldControl)
{
  Open();
  plug->HostSets(kCenterSideMix, 0.2);
  plug->HostSets(kOutputMode, 0.2);
  // The knob still shows its default before the tick, so the host's call alone must not touch the
  // controls.
  EXPECT_EQ(MixKnob().GetValue(), 0.5);
  EXPECT_FALSE(MixKnob().IsDisabled());
  Tick();
  EXPECT_DOUBLE_EQ(MixKnob().GetValue(), 0.2);
  EXPECT_TRUE(MixKnob().IsDisabled());

  // Mode 1 disables the trim knob, which could not be held then, so the test first returns to mode
  // 0.
  HostSetsAndTick(kOutputMode, 0.);
  Press(205.f, 150.f); // the trim knob, held
  plug->HostSets(kOutputTrim, 0.9);
  Tick();
  // The held knob keeps 0.5 although the host has set 0.9, so the tick does not pull it from under
  // the user's hand.
  EXPECT_EQ(TrimKnob().GetValue(), 0.5);
  Release(205.f, 150.f);
}

TEST_F(OutputModeStatesTest, RecallingTheProgramRestoresTheStatesOnTheTick)
{
  Open();
  Click(kOptionX, RowY(kPowerMono));
  ExpectStates(G(), kByMode[kPowerMono]);
  vst::AEffect& effect = plug->GetAEffect();
  // Selects program 0 through the host's dispatcher. The parameter changes within the call, while
  // the controls follow on the next tick.
  effect.dispatcher(&effect, vst::EffectOp::kSetProgram, 0, 0, nullptr, 0.f);
  EXPECT_EQ(Param(kOutputMode), 0.);
  Tick();
  EXPECT_DOUBLE_EQ(OutputModes().GetValue(), 0.);
  ExpectStates(G(), kByMode[kAdjustable]);
}

TEST_F(OutputModeStatesTest, ResyncWaitsForAnEditorAndStatesWaitForTheLayout)
{
  plug->HostSets(kOutputMode, 0.2);
  Tick();
  EXPECT_TRUE(plug->mEditorResyncPending.load()); // no editor: stays armed
  plug->OnParamChangeUI(kOutputMode, iplug::kHost); // no editor: nothing to do
  Open();
  ExpectStates(G(), kByMode[kMiddleCenter]); // applied by the opening's push
  Tick();
  EXPECT_FALSE(plug->mEditorResyncPending.load());

  // Only "Output Mode" changes states.
  plug->GetParam(kOutputMode)->Set(0.);
  // The parameter is already back at mode 0, yet a notification for the spread must leave the old
  // states in place. The one for the output mode then reads the current value and applies it.
  plug->OnParamChangeUI(kSpread, iplug::kHost);
  ExpectStates(G(), kByMode[kMiddleCenter]);
  plug->OnParamChangeUI(kOutputMode, iplug::kHost);
  ExpectStates(G(), kByMode[kAdjustable]);
}

} // namespace
} // namespace editortest
