// The editor as the layout builds it: what is attached, where, bound to what, opening and closing,
// the corner resizer and zoom limits, the output-mode list, the bypass switch, missing files.
#include <typeinfo>

#include "EditorTestSupport.h"
#include "ResourceLayout.h"

namespace editortest
{
namespace
{

namespace res = ambrelune::resources;

// Builds an expected rectangle from a top-left corner and the size of one frame of the image, so
// the checks follow the image table and only the corner is written out by hand.
IRECT At(float x, float y, const res::ImageSpec& image)
{
  return IRECT(x, y, x + static_cast<float>(image.frameWidth), y + static_cast<float>(image.frameHeight));
}

// The centre of output-mode row i.
float RowY(int i) { return 38.f + (116.f / 6.f) * (static_cast<float>(i) + 0.5f); }
// Nine points inside the list's left edge at 234. Paired with RowY(i), it gives a point that
// selects option i.
constexpr float kOptionButtonX = 243.f;

using LayoutTest = EditorTest;

// Reads the laid-out flag on both sides of Open(), so the test shows that creating the plug-in
// builds nothing and that opening does. The remaining checks depend on default parameter values,
// since nothing has been set yet.
TEST_F(LayoutTest, FirstOpeningAttachesTheBackgroundResizerAndSevenControlsInOrder)
{
  EXPECT_FALSE(plug->mEditorLaidOut.load());
  Open();
  EXPECT_TRUE(plug->mEditorLaidOut.load());
  EXPECT_EQ(G().Width(), 363);
  EXPECT_EQ(G().Height(), 231);
  EXPECT_EQ(G().GetDrawScale(), 1.f);
  EXPECT_EQ(G().FPS(), 60);
  EXPECT_EQ(G().GetMinScale(), 0.67f);
  EXPECT_EQ(G().GetMaxScale(), 1.5f);
  EXPECT_TRUE(G().MouseOverIsEnabled());
  EXPECT_STREQ(G().GetBundleID(), "com.Quillmere.vst.Ambrelune");
  EXPECT_STREQ(G().GetSharedResourcesSubPath(), "Ambrelune");

  // Fatal on null, because the next two lines dereference the resizer. It is fetched through its
  // own getter and is not one of the controls counted below.
  ASSERT_NE(G().GetCornerResizer(), nullptr);
  EXPECT_EQ(G().GetCornerResizer()->GetSize(), 17.f);
  EXPECT_FALSE(G().GetCornerResizer()->GetLayoutOnResize());

  // The type is held by reference because std::type_info can't be copied.
  struct Expected
  {
    const std::type_info& type;
    int paramIdx;
    IRECT rect;
  };
  // Row order is attach order: row i is compared with Control(i), so moving a control in the
  // layout means moving its row here. A parameter index of -1 marks a control bound to no
  // parameter. The option list is the one rectangle not taken from an image: 118 by 116 points,
  // shared by six rows.
  const Expected expected[] = {
    {typeid(IBitmapControl), -1, At(0, 0, res::kBackground)},
    {typeid(IBSwitchControl), kBypass, At(312, 194, res::kBypassBtn)},
    {typeid(IAlgoControl), kSpread, At(180, 50, res::kAlgoBtn)},
    {typeid(IRingGateControl), kRingSuppress, At(246, 194, res::kRingGateBtn)},
    {typeid(IKnobControl), kCenterSideMix, At(52, 11, res::kMidSideKnob)},
    {typeid(ISliderControl), kLeftRightBalance, At(8, 108, res::kSliderBkg)},
    {typeid(IKnobControl), kOutputTrim, At(176, 97, res::kTrimKnob)},
    {typeid(IVRadioButtonControl), kOutputMode, IRECT(234, 38, 352, 154)},
  };
  // Stops the test before the loop if the counts differ. The loop reads expected[i] up to this
  // same constant, so a control added to the layout needs a row in the table too, or the read runs
  // past its end.
  ASSERT_EQ(G().NControls(), kNumControlsInLayout);
  for (int i = 0; i < kNumControlsInLayout; ++i)
  {
    SCOPED_TRACE(testing::Message() << "control " << i);
    // Binding a reference makes typeid report the control's dynamic type. The comparison is exact,
    // so a class derived from the expected one fails.
    IControl& control = Control(i);
    EXPECT_EQ(typeid(control), expected[i].type);
    EXPECT_EQ(control.GetParamIdx(), expected[i].paramIdx);
    EXPECT_EQ(control.GetRECT(), expected[i].rect);
    EXPECT_EQ(control.GetTag(), -1);
    EXPECT_STREQ(control.GetGroup(), "");
    EXPECT_FALSE(control.IsDisabled());
  }
  EXPECT_EQ(OutputModes().NOptions(), 6);

  // The current mode's option is white, the others gray.
  for (int i = 0; i < 6; ++i)
  {
    // Samples the centre of each option's button. Option 0 is the white one because the output
    // mode is still at its default.
    const IRECT button = OutputModes().GetButtonRect(i);
    EXPECT_EQ(Pixel(static_cast<int>(button.MW()), static_cast<int>(button.MH())), i == 0 ? COLOR_WHITE : COLOR_GRAY)
      << "option " << i;
  }
}

TEST_F(LayoutTest, CaptionedControlsShareTheRedBottomAlignedCaptionStyle)
{
  Open();
  // Bypass and the background are absent from this list, and the option list has its own text
  // style, checked after the loop.
  for (int idx : {kSpreadIdx, kRingSuppressIdx, kMixKnobIdx, kBalanceIdx, kTrimKnobIdx})
  {
    SCOPED_TRACE(testing::Message() << "control " << idx);
    const IText& text = Control(idx).GetText();
    EXPECT_EQ(text.mSize, 17.f);
    EXPECT_EQ(text.mFGColor, COLOR_RED);
    EXPECT_STREQ(text.mFont, "Poppins-Medium");
    EXPECT_EQ(text.mAlign, EAlign::Center);
    EXPECT_EQ(text.mVAlign, EVAlign::Bottom);
    EXPECT_EQ(text.mAngle, 0.f);
    EXPECT_EQ(text.mTextEntryBGColor, DEFAULT_TEXTENTRY_BGCOLOR);
    EXPECT_EQ(text.mTextEntryFGColor, DEFAULT_TEXTENTRY_FGCOLOR);
  }
  // The option labels: size 17, left-aligned and vertically centred.
  const IText& option = OutputModes().GetText();
  EXPECT_EQ(option.mSize, 17.f);
  EXPECT_EQ(option.mAlign, EAlign::Near);
  EXPECT_EQ(option.mVAlign, EVAlign::Middle);
}

TEST_F(LayoutTest, ReopeningAfterACloseBuildsANewEditorWithTheCurrentValuesAndTheZoom)
{
  Open();
  // Width and height are the unscaled size and stay 363 by 231; only the third argument changes.
  // 1.25 lies between the limits 0.67 and 1.5, so it is not clamped and can be compared exactly
  // after reopening.
  G().Resize(363, 231, 1.25f);
  Close();
  EXPECT_EQ(plug->GetUI(), nullptr);
  EXPECT_TRUE(plug->mEditorLaidOut.load()); // stays set while no editor exists

  // Both values arrive while no editor exists, so the new controls can only get them from the
  // opening itself. With six modes, 0.2 is 1 / 5, which is mode 1, and that mode disables the mix
  // knob.
  plug->HostSets(kCenterSideMix, 0.3);
  plug->HostSets(kOutputMode, 0.2);
  Tick();
  Open();
  EXPECT_EQ(G().GetDrawScale(), 1.25f);
  EXPECT_EQ(G().Width(), 363);
  EXPECT_EQ(G().NControls(), kNumControlsInLayout);
  EXPECT_DOUBLE_EQ(MixKnob().GetValue(), 0.3);
  EXPECT_DOUBLE_EQ(OutputModes().GetValue(), 0.2);
  EXPECT_TRUE(MixKnob().IsDisabled()); // "Middle/Center" applies its states at the opening
}

TEST_F(LayoutTest, OpeningAgainWithoutACloseKeepsOneSetOfControls)
{
  Open();
  // Kept to compare addresses: the second Open() has to return the same graphics object, with the
  // control count unchanged rather than doubled.
  IGraphics* first = plug->GetUI();
  Open();
  EXPECT_EQ(plug->GetUI(), first);
  EXPECT_EQ(G().NControls(), kNumControlsInLayout);
  EXPECT_NE(G().GetCornerResizer(), nullptr);
  EXPECT_EQ(typeid(Control(kBackgroundIdx)), typeid(IBitmapControl));
}

// The host closes the plug-in (opcode 1), or the plug-in is deleted, with its editor open and a knob held.
TEST_F(LayoutTest, EndingThePlugInEndsTheGestureOfAHeldControl)
{
  // Each pass destroys its plug-in, once through the host's close call and once through the
  // destructor, and both routes have to end the gesture.
  for (const bool byHost : {true, false})
  {
    SCOPED_TRACE(byHost ? "closed by the host" : "deleted");
    if (!plug)
    {
      // The first pass leaves plug empty, so the second needs a new instance, which gets the open
      // opcode before its editor is opened.
      plug = std::make_unique<TestAmbrelune>();
      plug->GetAEffect().dispatcher(&plug->GetAEffect(), vst::EffectOp::kOpen, 0, 0, nullptr, 0.f);
    }
    Open();
    Press(92.f, 55.f);
    // Fatal if the press did not start a gesture, since the End expected below would then prove
    // nothing.
    ASSERT_EQ(HostMessages(), std::vector<HostMessage>{Begin(kCenterSideMix)});
    if (byHost)
    {
      // Ownership is given up before the close call, so the unique_ptr does not delete an object
      // that the call itself brings to an end. The effect is held by reference because plug is
      // null from here on.
      vst::AEffect& effect = plug.release()->GetAEffect();
      EXPECT_EQ(effect.dispatcher(&effect, vst::EffectOp::kClose, 0, 0, nullptr, 0.f), 1);
    }
    else
    {
      plug.reset();
    }
    // No Release() was sent, so the End can only come from the teardown. Without it a host would
    // go on treating the parameter as being touched.
    EXPECT_EQ(HostMessages(), (std::vector<HostMessage>{Begin(kCenterSideMix), End(kCenterSideMix)}));
  }
}

TEST_F(LayoutTest, AskingForTheEditorSizeBeforeOpeningLaysNothingOut)
{
  vst::AEffect& effect = plug->GetAEffect();
  vst::EditorRect* rect = nullptr;
  // The call hands back a pointer through &rect. The assertion is fatal because rect would still
  // be null if the call failed, and the next lines dereference it.
  ASSERT_EQ(effect.dispatcher(&effect, vst::EffectOp::kEditGetRect, 0, 0, &rect, 0.f), 1);
  EXPECT_EQ(rect->right - rect->left, 363);
  EXPECT_EQ(rect->bottom - rect->top, 231);
  EXPECT_FALSE(plug->mEditorLaidOut.load());
  EXPECT_EQ(plug->GetUI(), nullptr);
}

TEST_F(LayoutTest, CornerResizerZoomsWithinTheLimitsAndADoubleClickReturnsToOne)
{
  Open();
  struct Case
  {
    float toX, toY, scale;
  };
  // Both targets lie far outside the permitted zoom, so the result is the limit itself: dragging
  // to 2000 stops at 1.5 and dragging to 5 stops at 0.67.
  for (const Case& c : {Case{2000.f, 2000.f, 1.5f}, Case{5.f, 5.f, 0.67f}})
  {
    // The resizer is 17 points wide in the corner of a 363 by 231 editor, so it starts near (346,
    // 214), and (360, 228) grabs it.
    Press(360.f, 228.f);
    Drag(360.f, 228.f, c.toX - 360.f, c.toY - 228.f);
    Release(c.toX, c.toY);
    EXPECT_EQ(G().GetDrawScale(), c.scale);
    EXPECT_EQ(G().Width(), 363);
    EXPECT_EQ(G().Height(), 231);
  }
  DoubleClick(362.f, 230.f);
  EXPECT_EQ(G().GetDrawScale(), 1.f);
  // Zooming is no parameter edit, so the host must receive no gesture and no value.
  EXPECT_TRUE(HostMessages().empty());
}

// Above zoom 1 every image control draws the high-density variant; the slider's track stays as loaded.
TEST_F(LayoutTest, ZoomSwapsTheImagesForTheirVariantAndBack)
{
  Open();
  // The order matters: 1.5 first loads the variant at scale 2, then 0.67 shows that the controls
  // return to scale 1 and do not keep it.
  for (const float zoom : {1.5f, 0.67f})
  {
    SCOPED_TRACE(testing::Message() << "zoom " << zoom);
    G().Resize(363, 231, zoom);
    for (int idx : {kBackgroundIdx, kBypassIdx, kSpreadIdx, kRingSuppressIdx, kMixKnobIdx, kBalanceIdx, kTrimKnobIdx})
    {
      // The cast is to a reference, so a control that is no IBitmapBase throws and fails the test
      // instead of giving a null pointer.
      const IBitmap& bitmap = dynamic_cast<IBitmapBase&>(Control(idx)).GetBitmap();
      EXPECT_EQ(bitmap.GetScale(), zoom > 1.f ? 2 : 1) << "control " << idx;
    }
    EXPECT_EQ(Balance().GetTrackBitmap().GetScale(), 1);
  }
}

TEST_F(LayoutTest, OutputModeRowsSelectTheirModeAndHighlightUnderThePointer)
{
  Open();
  Click(kOptionButtonX, RowY(3));
  EXPECT_EQ(Param(kOutputMode), 3.); // "Left Side"
  // Six modes spread over 0 to 1 give steps of 0.2, so row 3 is sent as 3 / 5 = 0.6, while the
  // parameter itself holds the plain value 3.
  EXPECT_EQ(HostMessages(), (std::vector<HostMessage>{Begin(kOutputMode), Automate(kOutputMode, 0.6f),
                                                      End(kOutputMode)}));
  const IRECT button = OutputModes().GetButtonRect(3);
  EXPECT_EQ(Pixel(static_cast<int>(button.MW()), static_cast<int>(button.MH())), COLOR_WHITE);

  // The highlight is cleared in two ways, and each is tried from a highlighted row: the pointer
  // moving to a spot outside the list, and the pointer leaving the editor altogether.
  G().OnMouseOver(300.f, RowY(1), IMouseMod());
  EXPECT_EQ(OutputModes().GetMouseOverIdx(), 1);
  G().OnMouseOver(20.f, 20.f, IMouseMod());
  EXPECT_EQ(OutputModes().GetMouseOverIdx(), -1);
  G().OnMouseOver(300.f, RowY(5), IMouseMod());
  EXPECT_EQ(OutputModes().GetMouseOverIdx(), 5);
  G().OnMouseOut();
  EXPECT_EQ(OutputModes().GetMouseOverIdx(), -1);
}

TEST_F(LayoutTest, BypassTogglesPerClickAndADoubleClickCountsAsTwo)
{
  Open();
  const float x = 312.f + res::kBypassBtn.frameWidth / 2.f;
  const float y = 194.f + res::kBypassBtn.frameHeight / 2.f;
  const std::vector<HostMessage> on = {Begin(kBypass), Automate(kBypass, 1.f), End(kBypass)};
  const std::vector<HostMessage> off = {Begin(kBypass), Automate(kBypass, 0.f), End(kBypass)};
  // One full gesture for each click, on and then off. The same six messages serve for the double
  // click, because it also starts from 0 and passes through 1 back to 0.
  std::vector<HostMessage> both = on;
  both.insert(both.end(), off.begin(), off.end());

  Click(x, y);
  EXPECT_EQ(Param(kBypass), 1.);
  Click(x, y);
  EXPECT_EQ(Param(kBypass), 0.); // "Process"
  EXPECT_EQ(HostMessages(), both);

  HostMessages().clear();
  DoubleClick(x, y);
  EXPECT_EQ(Param(kBypass), 0.);
  EXPECT_EQ(HostMessages(), both);

  // A right click opens the (empty) context menu: nothing changes and the host hears nothing.
  HostMessages().clear();
  // The second argument of IMouseMod is the right button.
  Click(x, y, IMouseMod(false, true));
  EXPECT_EQ(Param(kBypass), 0.);
  EXPECT_TRUE(HostMessages().empty());
}

TEST_F(LayoutTest, BalanceTargetIsTheTrackLengthWhateverTheTrackImage)
{
  Open();
  // The target is 175 points long, though the track image is 168 wide, and its height comes from
  // the handle image. It therefore reaches 7 points beyond the track, to x 183.
  EXPECT_EQ(Balance().GetTargetRECT(),
            IRECT(8.f, 108.f, 8.f + 175.f, 108.f + static_cast<float>(res::kSlider.frameHeight)));
}

// Every image missing: the editor opens with zero-sized image controls that draw nothing and take
// no clicks; the option list and the resizer still work.
TEST_F(LayoutTest, MissingImagesLeaveEmptyControlsAndNoCrash)
{
  // The old resources are destroyed before the new ones are built. Assigning straight over them
  // would construct the new object while the old one still existed.
  resources.reset();
  std::vector<std::string> images;
  for (const res::ImageSpec& image : res::kImages)
    images.push_back(image.file);
  resources = std::make_unique<SharedResources>(images);
  Open();
  ASSERT_EQ(G().NControls(), kNumControlsInLayout);
  // The balance slider is left out, because the length of its target is a fixed 175 and does not
  // come from an image.
  for (int idx : {kBackgroundIdx, kBypassIdx, kSpreadIdx, kRingSuppressIdx, kMixKnobIdx, kTrimKnobIdx})
  {
    EXPECT_TRUE(Control(idx).GetRECT().Empty()) << "control " << idx;
    EXPECT_TRUE(Control(idx).GetTargetRECT().Empty()) << "control " << idx;
  }
  // The pixel is ignored; the call is there to run a complete draw with empty bitmaps.
  PixelAfterFullDraw(0, 0);
  // One point for each place where a button, knob or the slider would lie if its image were
  // present, none of them on the option list.
  for (const auto& point : {std::pair<float, float>{328.f, 210.f}, {207.f, 60.f}, {273.f, 205.f}, {92.f, 50.f},
                            {90.f, 120.f}, {205.f, 140.f}})
    Click(point.first, point.second);
  Drag(205.f, 140.f, 0.f, -30.f);
  EXPECT_TRUE(HostMessages().empty());

  // Mode 2 switches the balance slider off, so this also shows that enabling and disabling still
  // reach a control without images. The last draw then repeats the drawing check in the disabled
  // state.
  Click(kOptionButtonX, RowY(2));
  EXPECT_EQ(Param(kOutputMode), 2.);
  Tick();
  EXPECT_TRUE(Balance().IsDisabled());
  PixelAfterFullDraw(0, 0);
}

// Only the track missing: the slider keeps its target as its rectangle and still works.
TEST_F(LayoutTest, MissingTrackImageKeepsAWorkingSlider)
{
  resources.reset();
  resources = std::make_unique<SharedResources>(std::vector<std::string>{"SliderBkg.png"});
  Open();
  EXPECT_EQ(Balance().GetRECT(), Balance().GetTargetRECT());
  EXPECT_FALSE(Balance().GetRECT().Empty());
  // The handle centre can travel from 8 + 7 = 15 to 183 - 7 = 176 on the 175-point target. Its
  // middle is 95.5, which gives 50 percent, and x 9 lies before the start, which gives 0.
  Click(8.f + 175.f / 2.f, 115.f);
  EXPECT_EQ(Param(kLeftRightBalance), 50.);
  Click(9.f, 115.f);
  EXPECT_EQ(Param(kLeftRightBalance), 0.);
  PixelAfterFullDraw(0, 0);
}

// Without the font the captions and labels are not drawn; the rest of the editor is.
TEST_F(LayoutTest, MissingFontDrawsNoTextButEverythingElse)
{
  Open();
  // Counts caption pixels while the font is present, so that the zeros below mean missing text and
  // not a count that finds nothing anywhere.
  EXPECT_GT(CaptionPixels(MixKnob().GetCaptionRect()), 20);
  Close();
  resources.reset();
  resources = std::make_unique<SharedResources>(std::vector<std::string>{"Poppins-Medium.ttf"});
  Open();
  // Marks all controls for redrawing, so the captions are counted in a fresh drawing.
  G().SetAllControlsDirty();
  // Switches and knobs each have their own GetCaptionRect(), so the pointer cast picks the class:
  // null means the control is no captioned switch and is treated as a knob.
  for (int idx : {kSpreadIdx, kRingSuppressIdx, kMixKnobIdx, kTrimKnobIdx})
    EXPECT_EQ(CaptionPixels(dynamic_cast<ICaptionedSwitchControl*>(&Control(idx))
                              ? dynamic_cast<ICaptionedSwitchControl&>(Control(idx)).GetCaptionRect()
                              : dynamic_cast<IKnobControl&>(Control(idx)).GetCaptionRect()),
              0)
      << "control " << idx;
  EXPECT_EQ(CaptionPixels(Balance().GetCaptionRect()), 0);
  const IRECT button = OutputModes().GetButtonRect(0);
  EXPECT_EQ(Pixel(static_cast<int>(button.MW()), static_cast<int>(button.MH())), COLOR_WHITE);
  Click(kOptionButtonX, RowY(1));
  EXPECT_EQ(Param(kOutputMode), 1.);
}

} // namespace
} // namespace editortest
