// The value entry: where it opens, what it accepts, and what ending it sends.
#include "GraphicsTestSupport.h"
#include "ITextEntry.h"

namespace kittest
{
namespace
{

// A knob that opens the value entry on a double-click, as the editor's own knob does.
class PromptKnob : public IKnobControlBase
{
public:
  PromptKnob(const IRECT& bounds, int paramIdx, bool promptEnabled) : IKnobControlBase(bounds, paramIdx)
  {
    mDisablePrompt = !promptEnabled;
  }
  void Draw(IGraphics&) override {}
  void OnMouseDblClick(float x, float y, const IMouseMod&) override { PromptUserInput(GetValIdxForPos(x, y)); }
};

class TextEntryTest : public OffscreenEditor
{
protected:
  void OpenKnobs()
  {
    Open([&](IGraphics&) {
      mix = Attach(new PromptKnob(IRECT(20, 20, 60, 60), kMix, true));
      trim = Attach(new PromptKnob(IRECT(100, 20, 140, 60), kTrim, true));
      closed = Attach(new PromptKnob(IRECT(150, 20, 190, 60), kMix, false));
      options = Attach(new PromptKnob(IRECT(0, 70, 40, 100), kMode, true));
    });
  }
  void DoubleClick(float x, float y)
  {
    Click(x, y, t += 1000.);
    Click(x, y, t + 100.);
  }
  void Type(const std::string& keys)
  {
    for (char c : keys)
      EXPECT_TRUE(G().OnKeyDown(IKeyPress::Char(static_cast<unsigned char>(c))));
  }
  std::string Field() const { return delegate.GetUI()->GetTextEntry()->GetString(); }

  PromptKnob *mix = nullptr, *trim = nullptr, *closed = nullptr, *options = nullptr;
  double t = 0.;
};

TEST_F(TextEntryTest, OpensCentredOnTheControlHoldingTheValueWithoutItsUnit)
{
  OpenKnobs();
  DoubleClick(40, 40);
  ASSERT_TRUE(G().IsTextEntryOpen());
  EXPECT_EQ(G().GetTextEntry()->GetBounds(), IRECT(20, 32, 60, 48));
  EXPECT_EQ(Field(), "50.0");
  EXPECT_EQ(&G().GetTextEntry()->GetControl(), mix);
  // It is drawn: the field's background is the style's text-entry colour.
  EXPECT_EQ(PixelAfterFullDraw(22, 34), DEFAULT_TEXTENTRY_BGCOLOR);
  EXPECT_TRUE(G().OnKeyDown(IKeyPress(kVK_ESCAPE)));
  EXPECT_FALSE(G().IsTextEntryOpen());

  // Prompt-disabled controls and option parameters open nothing.
  DoubleClick(170, 40);
  EXPECT_FALSE(G().IsTextEntryOpen());
  DoubleClick(20, 85);
  EXPECT_FALSE(G().IsTextEntryOpen());
  EXPECT_FALSE(G().OnKeyDown(IKeyPress::Char('5')));
}

TEST_F(TextEntryTest, AcceptsOnlyNumberCharactersAndAtMostSeven)
{
  OpenKnobs();
  DoubleClick(40, 40);
  delegate.hostEvents.clear();
  Type("a1b2.c-+e ,");
  EXPECT_EQ(Field(), "12.-+"); // the first character replaced the selected text
  Type("34567");
  EXPECT_EQ(Field(), "12.-+34");
  G().OnKeyDown(IKeyPress(kVK_BACK));
  G().OnKeyDown(IKeyPress(kVK_HOME));
  G().OnKeyDown(IKeyPress(kVK_DELETE));
  Type("9");
  EXPECT_EQ(Field(), "92.-+3");
  G().OnKeyDown(IKeyPress(kVK_ESCAPE));
  EXPECT_FALSE(G().IsTextEntryOpen());
  EXPECT_TRUE(delegate.hostEvents.empty()); // cancelled: nothing sent
}

TEST_F(TextEntryTest, EndingParsesALeadingNumberClampsAndSendsWithoutAGesture)
{
  struct Case
  {
    const char* typed;
    double expectedMix;
  };
  const Case cases[] = {{"75", 75.},   {"150", 100.}, {"-5", 0.},   {"", 0.},     {"-", 0.},
                        {"+25", 25.},  {"1.2.3", 1.2}, {"12-3", 12.}, {".5", 0.5}, {"0007", 7.},
                        {"--5", 0.},   {"+-5", 0.},   {"-+5", 0.}};
  OpenKnobs();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.typed);
    mix->SetValue(0.5);
    DoubleClick(40, 40);
    delegate.hostEvents.clear();
    G().OnKeyDown(IKeyPress(kVK_BACK)); // clears the selected pre-filled text
    Type(c.typed);
    G().OnKeyDown(IKeyPress(kVK_RETURN));
    EXPECT_FALSE(G().IsTextEntryOpen());
    EXPECT_DOUBLE_EQ(delegate.GetParam(kMix)->Value(), c.expectedMix);
    EXPECT_DOUBLE_EQ(mix->GetValue(), c.expectedMix / 100.);
    const std::vector<HostEvent> sent = {{HostEvent::kValue, kMix, c.expectedMix / 100.}};
    EXPECT_EQ(delegate.hostEvents, sent);
  }

  // The same value again sends nothing; a press outside the field ends the entry like Return.
  DoubleClick(120, 40);
  delegate.hostEvents.clear();
  G().OnKeyDown(IKeyPress(kVK_RETURN));
  EXPECT_TRUE(delegate.hostEvents.empty());
  DoubleClick(120, 40);
  Type("-9");
  delegate.hostEvents.clear();
  G().OnMouseDown(5, 5, IMouseMod(true), t += 5000.);
  EXPECT_FALSE(G().IsTextEntryOpen());
  EXPECT_EQ(delegate.GetParam(kTrim)->Value(), -6.);
  EXPECT_EQ(delegate.hostEvents, (std::vector<HostEvent>{{HostEvent::kValue, kTrim, 0.}}));
}

TEST_F(TextEntryTest, DisablingItsControlClosesTheEntryWithoutSending)
{
  OpenKnobs();
  DoubleClick(40, 40);
  delegate.hostEvents.clear();
  Type("75");
  G().DisableControl(kTrim, true);
  EXPECT_TRUE(G().IsTextEntryOpen()); // another parameter's control
  G().DisableControl(kMix, true);
  EXPECT_FALSE(G().IsTextEntryOpen());
  EXPECT_FALSE(G().OnKeyDown(IKeyPress(kVK_RETURN)));
  EXPECT_TRUE(delegate.hostEvents.empty());
  EXPECT_EQ(delegate.GetParam(kMix)->Value(), 50.);
}

TEST_F(TextEntryTest, AllowedCharacterSet)
{
  for (uint32_t c = 0; c < 0x300; ++c)
  {
    const bool expected = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
    EXPECT_EQ(ITextEntry::IsAllowedChar(c), expected) << c;
  }
}

} // namespace
} // namespace kittest
