// The editor inside a process whose locale writes a decimal comma: captions and the value entry keep
// the decimal point, and the entry reads back what it was pre-filled with.
#include "EditorTestSupport.h"
#include "HostLocale.h"

namespace editortest
{
namespace
{

using testlocale::ScopedHostLocale;

class LocaleTest : public EditorTest
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(locale.InForce());
    EditorTest::SetUp();
  }

  const ScopedHostLocale locale{testlocale::kDecimalComma};
};

constexpr float kMixX = 92.f;
constexpr float kMixY = 55.f;
constexpr float kTrimX = 205.f;
constexpr float kTrimY = 150.f;
constexpr float kBalanceY = 120.f;

TEST_F(LocaleTest, CaptionsKeepTheDecimalPoint)
{
  Open();
  EXPECT_EQ(MixKnob().GetCaption(), "50.0 %");
  EXPECT_EQ(TrimKnob().GetCaption(), "0.0 dB");
  EXPECT_EQ(Balance().GetCaption(), "50.0 %L - 50.0 %R");
  HostSetsAndTick(kCenterSideMix, 0.888);
  HostSetsAndTick(kOutputTrim, 0.);
  HostSetsAndTick(kLeftRightBalance, 0.333333);
  EXPECT_EQ(MixKnob().GetCaption(), "88.8 %");
  EXPECT_EQ(TrimKnob().GetCaption(), "-6.0 dB");
  EXPECT_EQ(Balance().GetCaption(), "66.7 %L - 33.3 %R");
  EXPECT_TRUE(locale.InForce());
}

// The entry opens with the value's text; Return on it unedited leaves the value, and so sends nothing.
TEST_F(LocaleTest, ValueEntryReadsBackItsOwnPreFill)
{
  Open();
  struct Case
  {
    int param;
    double normalised;
    float x, y;
    const char* preFill;
    double value;
  };
  const Case cases[] = {
    {kCenterSideMix, 0.5, kMixX, kMixY, "50.0", 50.},
    {kCenterSideMix, 0.125, kMixX, kMixY, "12.5", 12.5},
    {kOutputTrim, 0.225, kTrimX, kTrimY, "-3.3", -3.3},
    {kLeftRightBalance, 0.227, 50.f, kBalanceY, "22.7", 22.7}, // the first click puts the handle there
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.preFill);
    HostSetsAndTick(c.param, c.normalised);
    DoubleClick(c.x, c.y);
    ASSERT_TRUE(G().IsTextEntryOpen());
    EXPECT_EQ(G().GetTextEntry()->GetString(), c.preFill);
    HostMessages().clear();
    G().OnKeyDown(IKeyPress(kVK_RETURN));
    EXPECT_FALSE(G().IsTextEntryOpen());
    EXPECT_NEAR(Param(c.param), c.value, 1e-9);
    for (const HostMessage& m : HostMessages())
      EXPECT_NEAR(m.value, c.normalised, 1e-6) << m;
  }
}

TEST_F(LocaleTest, ValueEntryTakesTheDecimalPoint)
{
  Open();
  DoubleClick(kMixX, kMixY);
  Type("33.25");
  EXPECT_DOUBLE_EQ(Param(kCenterSideMix), 33.25);
  EXPECT_EQ(MixKnob().GetCaption(), "33.2 %"); // 33.25 rounds to even
  DoubleClick(kTrimX, kTrimY);
  EXPECT_EQ(G().GetTextEntry()->GetString(), "0.0");
  Type("-1.5");
  EXPECT_DOUBLE_EQ(Param(kOutputTrim), -1.5);
  EXPECT_EQ(TrimKnob().GetCaption(), "-1.5 dB");
  EXPECT_TRUE(locale.InForce());
}

} // namespace
} // namespace editortest
