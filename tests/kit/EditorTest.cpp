// The editor delegate and the context's editor-wide parts: opening, closing and reopening,
// values pushed into the controls, zoom limits and the corner resizer.
#include "GraphicsTestSupport.h"

namespace kittest
{
namespace
{

const IMouseMod kLeft(true);

using EditorTest = OffscreenEditor;

// Mix runs from 0 to 100, so the 25 set before opening arrives in the control as 0.25. The control
// is attached while the layout runs and is expected to hold 0 there; the value comes with the push
// that follows the layout.
TEST_F(EditorTest, OpeningLaysOutThenPushesEveryValueFollowedByItsUIChange)
{
  delegate.GetParam(kMix)->Set(25.);
  ProbeControl* pMix = nullptr;
  Open([&](IGraphics&) {
    pMix = Attach(new ProbeControl(IRECT(0, 0, 10, 10), COLOR_RED, kMix));
    EXPECT_EQ(pMix->GetValue(), 0.); // 0 until the push
  });
  EXPECT_EQ(pMix->GetValue(), 0.25);
  EXPECT_NE(delegate.GetUI(), nullptr);

  delegate.uiChanges.clear();
  // Open empties uiChanges once the window exists, so the push is run again by hand to see its
  // reports: one per parameter, in index order, with kDelegate as the source.
  delegate.OnUIOpen();
  ASSERT_EQ(delegate.uiChanges.size(), static_cast<size_t>(kNumTestParams));
  for (int i = 0; i < kNumTestParams; ++i)
    EXPECT_EQ(delegate.uiChanges[static_cast<size_t>(i)], std::make_pair(i, kDelegate));
}

TEST_F(EditorTest, CloseDeletesTheContextAndReopenBuildsItAgainAtTheRememberedZoom)
{
  int layouts = 0;
  float zoomSeenByLayout = 0.f;
  // Used for both openings. It notes the zoom on entry, before SetScaleConstraints runs, so a zoom
  // restored after the layout would show up as a wrong value.
  auto layout = [&](IGraphics& g) {
    ++layouts;
    zoomSeenByLayout = g.GetDrawScale();
    g.AttachBackground("missing.png");
    g.AttachCornerResizer(EUIResizerMode::Scale, false, COLOR_GRAY, COLOR_GRAY, COLOR_GRAY, 17.f);
    g.AttachControl(new ProbeControl(IRECT(0, 0, 10, 10), COLOR_RED, kMix));
    g.SetScaleConstraints(0.67f, 1.5f);
  };
  Open(layout);
  G().Resize(200, 100, 1.25f);
  delegate.CloseWindow();
  EXPECT_EQ(delegate.GetUI(), nullptr);
  // With no context left, the size must come from what the delegate kept: 200 x 100 points at 1.25
  // are 250 x 125 pixels.
  int w = 0, h = 0;
  EXPECT_TRUE(delegate.GetEditorSizePixels(w, h));
  EXPECT_EQ(w, 250);
  EXPECT_EQ(h, 125);

  // Changed while no control exists; the push at reopening has to bring 80 of 100 into the new
  // control as 0.8.
  delegate.GetParam(kMix)->Set(80.);
  Open(layout);
  EXPECT_EQ(layouts, 2);
  EXPECT_EQ(zoomSeenByLayout, 1.25f); // reapplied before the layout
  EXPECT_EQ(G().GetDrawScale(), 1.25f);
  EXPECT_EQ(G().Width(), 200);
  EXPECT_EQ(G().NControls(), 2);
  EXPECT_DOUBLE_EQ(G().GetControlWithParamIdx(kMix)->GetValue(), 0.8);

  // Opening again while the view exists keeps the context and lays out one set of controls.
  IGraphics* pBefore = delegate.GetUI();
  ASSERT_NE(delegate.OpenWindow(nullptr), nullptr);
  EXPECT_EQ(delegate.GetUI(), pBefore);
  // The stored layout runs a third time on the same context. The count staying at two shows that
  // the earlier controls were removed first, and the resizer is there again too.
  EXPECT_EQ(layouts, 3);
  EXPECT_EQ(G().NControls(), 2);
  EXPECT_NE(G().GetCornerResizer(), nullptr);
}

// The size is asked for while the constructor's factory, which makes 200 x 100, is still in place,
// and asking must leave no context behind. Both a factory returning null and an empty
// std::function must give a null window; calling an empty one would throw, so it has to be tested
// before the call.
TEST(EditorDelegate, SizeBeforeTheFirstOpeningAndAFactoryThatMakesNothing)
{
  TestDelegate delegate;
  int w = 0, h = 0;
  EXPECT_TRUE(delegate.GetEditorSizePixels(w, h));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 100);
  EXPECT_EQ(delegate.GetUI(), nullptr);

  delegate.mGraphicsFactory = [] { return nullptr; };
  EXPECT_EQ(delegate.OpenWindow(nullptr), nullptr);
  EXPECT_EQ(delegate.GetUI(), nullptr);
  delegate.mGraphicsFactory = nullptr;
  EXPECT_EQ(delegate.OpenWindow(nullptr), nullptr);
}

// Two controls bound to the mix and one to the trim.
class BoundControlsTest : public OffscreenEditor
{
protected:
  void SetUp() override
  {
    OffscreenEditor::SetUp();
    Open([&](IGraphics&) {
      pA = Attach(new ProbeControl(IRECT(0, 0, 50, 50), COLOR_RED, kMix));
      pB = Attach(new ProbeControl(IRECT(50, 0, 100, 50), COLOR_RED, kMix));
      pOther = Attach(new ProbeControl(IRECT(100, 0, 150, 50), COLOR_RED, kTrim));
    });
  }
  // The context holds these controls, so the pointers must not be used after CloseWindow.
  ProbeControl *pA = nullptr, *pB = nullptr, *pOther = nullptr;
};

TEST_F(BoundControlsTest, DelegatePushSetsBoundControlsSkipsTheHeldOneAndAlwaysReportsTheChange)
{
  // Drawing clears the dirty flags left from attaching and opening, so the checks below see the
  // effect of this push alone.
  G().Draw();
  delegate.SendParameterValueFromDelegate(kMix, 0.7, true);
  EXPECT_EQ(pA->GetValue(), 0.7);
  EXPECT_EQ(pB->GetValue(), 0.7);
  EXPECT_TRUE(pA->IsDirty());
  EXPECT_FALSE(pOther->IsDirty());
  G().Draw();
  delegate.SendParameterValueFromDelegate(kMix, 0.7, true); // unchanged: no redraw
  EXPECT_FALSE(pA->IsDirty());
  // With false the value is in the parameter's own units: 3 in a range of -6 to 6 is (3 + 6) / 12
  // = 0.75.
  delegate.SendParameterValueFromDelegate(kTrim, 3., false); // real units
  EXPECT_EQ(pOther->GetValue(), 0.75);

  // The press lands on pA and captures it, so the push of 0.2 changes pB while pA stays at 0.7.
  G().OnMouseDown(10, 10, kLeft, 0.);
  delegate.SendParameterValueFromDelegate(kMix, 0.2, true);
  EXPECT_EQ(pA->GetValue(), 0.7); // held by the mouse
  EXPECT_EQ(pB->GetValue(), 0.2);
  G().OnMouseUp(10, 10, kLeft);
  EXPECT_EQ(pA->GetValue(), 0.7); // a skipped value is not replayed at the release
  delegate.SendParameterValueFromDelegate(kMix, 0.3, true);
  EXPECT_EQ(pA->GetValue(), 0.3);

  delegate.CloseWindow();
  delegate.uiChanges.clear();
  // With no editor there are no controls to set, yet the change must still be reported, once.
  delegate.SendParameterValueFromDelegate(kMode, 0.4, true);
  EXPECT_EQ(delegate.uiChanges, (std::vector<std::pair<int, EParamSource>>{{kMode, kDelegate}}));
}

TEST_F(BoundControlsTest, DisableControlReachesEveryControlBoundToTheParameter)
{
  G().DisableControl(kMix, true);
  EXPECT_TRUE(pA->IsDisabled());
  EXPECT_TRUE(pB->IsDisabled());
  EXPECT_FALSE(pOther->IsDisabled());
  G().DisableControl(kMix, false);
  EXPECT_FALSE(pA->IsDisabled());
  // Enabling must also put the blend weight back to full, or the control would go on being drawn
  // faded.
  EXPECT_EQ(pA->GetBlend()->mWeight, 1.f);
}

TEST_F(EditorTest, ResizeClampsTheZoomToItsLimitsAndKeepsTheSizeInPoints)
{
  Open([&](IGraphics& g) { g.SetScaleConstraints(0.67f, 1.5f); });
  struct Case
  {
    float requested, expected;
  };
  // The cases run in order on one context. A negative zoom ends at 1, not at the lower limit of
  // 0.67 as 0.1 does.
  const Case cases[] = {{1.2f, 1.2f}, {3.f, 1.5f}, {0.1f, 0.67f}, {1.f, 1.f}, {-2.f, 1.f}};
  for (const Case& c : cases)
  {
    G().Resize(200, 100, c.requested);
    EXPECT_EQ(G().GetDrawScale(), c.expected) << c.requested;
    EXPECT_EQ(G().Width(), 200);
    EXPECT_EQ(G().Height(), 100);
    EXPECT_EQ(G().WindowWidthPixels(), static_cast<int>(std::lround(200 * c.expected)));
  }
  // The host is asked to follow each change of pixel size, not repeated requests of the same zoom.
  const std::vector<std::pair<int, int>> expected = {{240, 120}, {300, 150}, {134, 67}, {200, 100}};
  // 200 x 100 times 1.2, 1.5, 0.67 and 1. The fifth case finds the zoom already at 1 and so adds
  // no entry.
  EXPECT_EQ(delegate.resizes, expected);
}

class ResizerTest : public OffscreenEditor
{
protected:
  void OpenWithResizer()
  {
    Open([&](IGraphics& g) {
      g.AttachControl(new ProbeControl(IRECT(0, 0, 200, 100), COLOR_RED)); // covers the corner
      g.AttachCornerResizer(EUIResizerMode::Scale, false, COLOR_GRAY, COLOR_GRAY, COLOR_GRAY, 17.f);
      g.SetScaleConstraints(0.67f, 1.5f);
    });
  }
  // Read afresh at each call, because the rectangle in points changes with the zoom.
  IRECT ResizerRect() { return G().GetCornerResizer()->GetRECT(); }
};

TEST_F(ResizerTest, HandleKeepsItsSizeOnScreenAndIsDrawnOverEverything)
{
  OpenWithResizer();
  for (float zoom : {1.f, 1.5f, 0.67f})
  {
    G().Resize(200, 100, zoom);
    // The handle's size in points is 17 divided by the zoom, about 11.3 at 1.5, while its right
    // and bottom edges stay on the editor's corner.
    EXPECT_FLOAT_EQ(ResizerRect().W() * zoom, 17.f) << zoom;
    EXPECT_EQ(ResizerRect().R, 200.f);
    EXPECT_EQ(ResizerRect().B, 100.f);
    const int w = G().WindowWidthPixels(), h = G().WindowHeightPixels();
    EXPECT_EQ(PixelAfterFullDraw(w - 2, h - 2), COLOR_GRAY) << zoom;
    // This pixel is inside the 17-pixel square but on the far side of the diagonal, so the red
    // control shows through. It reads the frame that PixelAfterFullDraw has just drawn.
    EXPECT_EQ(G().GetPixel(w - 16, h - 2 - 14), COLOR_RED) << zoom; // above the triangle's diagonal
  }
  G().RemoveAllControls();
  EXPECT_EQ(G().GetCornerResizer(), nullptr);
  EXPECT_EQ(G().NControls(), 0);
}

TEST_F(ResizerTest, DragZoomsWithinTheLimitsAndADoubleClickReturnsToOne)
{
  OpenWithResizer();
  // The red control covers this point too, so the capture shows that the resizer is asked first.
  G().OnMouseDown(195, 95, kLeft, 0.);
  EXPECT_EQ(G().GetCapturedControl(), G().GetCornerResizer());
  G().OnMouseDrag(234, 114, 39, 19, kLeft); // the corner follows the pointer: 234 / 195 = 1.2
  EXPECT_FLOAT_EQ(G().GetDrawScale(), 1.2f);
  // Coordinates now come in points of the new zoom: 400 pixels are 333.3 points.
  G().OnMouseDrag(400.f / 1.2f, 95, 100, 0, kLeft);
  // 400 pixels over the 195 of the press ask for about 2.05, which is cut to the upper limit.
  EXPECT_EQ(G().GetDrawScale(), 1.5f);
  G().OnMouseDrag(10, 10, -300, -80, kLeft);
  EXPECT_EQ(G().GetDrawScale(), 0.67f);
  // Past the editor's top-left corner the pointer's position is negative; the zoom stays at its least.
  G().OnMouseDrag(-40, -20, -50, -30, kLeft);
  EXPECT_EQ(G().GetDrawScale(), 0.67f);
  G().OnMouseUp(-40, -20, kLeft);
  EXPECT_EQ(G().Width(), 200);
  // Zooming belongs to no parameter, so the whole drag must leave the host without gestures or
  // values.
  EXPECT_TRUE(delegate.hostEvents.empty());

  // Taken after the drag, since at 0.67 the handle is about 25.4 points wide. The two clicks at
  // its centre are 100 ms apart and so form a double-click.
  const IRECT r = ResizerRect();
  Click(r.MW(), r.MH(), 1000.);
  Click(r.MW(), r.MH(), 1100.);
  EXPECT_EQ(G().GetDrawScale(), 1.f);
}

} // namespace
} // namespace kittest
