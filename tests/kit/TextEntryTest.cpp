// The value entry: where it opens, what it accepts, how it keeps its text in view, and what ending it sends.
#include <cmath>
#include <cstring>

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

TEST_F(TextEntryTest, SevenWideDigitsKeepTheCursorAndTheLastDigitInsideTheField)
{
  OpenKnobs();
  DoubleClick(40, 40);
  Type("0000000");
  ASSERT_EQ(Field(), "0000000");
  const ITextEntry& entry = *G().GetTextEntry();
  const IRECT field = entry.GetBounds();
  const float digit = G().MeasureText(entry.GetText(), "0");
  ASSERT_GT(7.f * digit, field.W() + 2.f * digit); // both ends would be cut if it were centred

  const IRECT cursor = entry.GetCursorRect();
  EXPECT_GE(cursor.L, field.L);
  EXPECT_LE(cursor.R, field.R);

  // Dark pixels are the text and the cursor; the field is white and the editor around it empty.
  G().SetAllControlsDirty();
  G().Draw();
  auto inked = [&](int x) {
    for (int y = static_cast<int>(field.T); y < static_cast<int>(field.B); ++y)
    {
      const IColor p = G().GetPixel(x, y);
      if (p.A > 128 && p.R < 128)
        return true;
    }
    return false;
  };
  const int lastDigitLeft = static_cast<int>(std::ceil(cursor.L - digit));
  const int cursorLeft = static_cast<int>(std::floor(cursor.L));
  const int cursorRight = static_cast<int>(std::ceil(cursor.R));
  EXPECT_GE(lastDigitLeft, static_cast<int>(field.L));
  int lastDigitInk = 0;
  for (int x = lastDigitLeft; x < cursorLeft; ++x)
    lastDigitInk += inked(x);
  EXPECT_GE(lastDigitInk, 2) << "the last digit is drawn just left of the cursor";
  for (int x = cursorRight; x < static_cast<int>(field.R) + 6; ++x)
    EXPECT_FALSE(inked(x)) << "ink right of the cursor at x " << x;
  // The digits scrolled out on the left are clipped to the field.
  for (int x = static_cast<int>(field.L) - 6; x < static_cast<int>(field.L); ++x)
    EXPECT_FALSE(inked(x)) << "ink left of the field at x " << x;
}

// The layout with every character 10 points wide, in a 40-point field at x 20: up to three characters fit
// between the 2-point inner margins with the 1-point cursor and stand where the style aligns them;
// longer text scrolls no further than it must to keep the cursor inside the margins.
TEST(TextEntryLayout, TextFitsWhereItIsAlignedOrScrollsToKeepTheCursorInside)
{
  const IKeyPress home(kVK_HOME), end(kVK_END), left(kVK_LEFT), back(kVK_BACK), shiftHome(kVK_HOME, 0, true);
  struct Case
  {
    const char* what;
    EAlign align;
    const char* text;
    std::vector<IKeyPress> keys;
    float cursorLeft;
  };
  const Case cases[] = {
    {"one character, centred", EAlign::Center, "5", {}, 45.f},
    {"three characters, centred", EAlign::Center, "123", {}, 55.f},
    {"three characters, cursor at the start", EAlign::Center, "123", {home}, 25.f},
    {"four characters: the end inside the right margin", EAlign::Center, "1234", {}, 57.f},
    {"seven characters: Home brings the start in", EAlign::Center, "1234567", {home}, 22.f},
    {"seven characters: End brings the end back", EAlign::Center, "1234567", {home, end}, 57.f},
    {"a step left inside the view scrolls nothing", EAlign::Center, "1234567", {end, left}, 47.f},
    {"further left scrolls only as far as needed", EAlign::Center, "1234567", {end, left, left, left, left}, 22.f},
    {"the selection's moving end shows", EAlign::Center, "1234567", {end, shiftHome}, 22.f},
    {"deleting until it fits centres it again", EAlign::Center, "1234567", {end, back, back, back, back}, 55.f},
    {"left-aligned text that fits", EAlign::Near, "12", {}, 40.f},
    {"left-aligned text that scrolls", EAlign::Near, "1234567", {}, 57.f},
    {"right-aligned text ends where its cursor shows", EAlign::Far, "12", {}, 59.f},
  };
  const IRECT field(20, 32, 60, 48);
  const auto tenPointsEach = [](const char* s) { return 10.f * static_cast<float>(std::strlen(s)); };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    PromptKnob knob(IRECT(20, 20, 60, 60), kMix, true);
    ITextEntry entry(knob, IText(17.f, COLOR_BLACK, nullptr, c.align), field, c.text, 0, 7, tenPointsEach);
    for (const IKeyPress& key : c.keys)
      entry.OnKeyDown(key);
    EXPECT_FLOAT_EQ(entry.GetCursorRect().L, c.cursorLeft);
    EXPECT_EQ(entry.GetCursorRect().W(), 1.f);
  }

  // A drag past the field's left edge selects towards the text hidden there and brings the selection's
  // moving end in; each further drag there reaches on, up to the start.
  PromptKnob knob(IRECT(20, 20, 60, 60), kMix, true);
  ITextEntry entry(knob, IText(), field, "1234567", 0, 7, tenPointsEach);
  entry.OnMouseDown(50, 40);
  for (int expected : {1, 0, 0})
  {
    entry.OnMouseDrag(0, 40);
    EXPECT_EQ(entry.GetCursor(), expected);
    EXPECT_FLOAT_EQ(entry.GetCursorRect().L, 22.f);
  }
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
