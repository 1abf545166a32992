// The plug-in's texts to and from the host inside a process whose locale writes a decimal comma:
// they keep the decimal point, and the process's locale stays as the host set it.
#include <string>
#include <vector>

#include "HostLocale.h"
#include "PluginTestSupport.h"

namespace
{

using namespace plugintest;
using testlocale::ScopedHostLocale;

TEST(PluginLocale, DisplayTextsKeepTheDecimalPoint)
{
  const ScopedHostLocale locale(testlocale::kDecimalComma);
  ASSERT_TRUE(locale.InForce());
  struct Case
  {
    int param;
    float set;
    const char* display;
  };
  const Case cases[] = {
    {kCenterSideMix, 0.5f, "50.0"},     {kCenterSideMix, 0.1234f, "12.3"}, {kLeftRightBalance, 0.25f, "25.0"},
    {kOutputTrim, 0.f, "-6.0"},         {kOutputTrim, 0.4999f, "0.0"},     {kOutputTrim, 0.5f, "0.0"},
    {kOutputTrim, 0.9f, "4.8"},         {kOutputMode, 1.f, "Power Mono"},
  };
  auto plug = Load();
  ASSERT_TRUE(plug);
  plug->Open();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "param " << c.param << " set " << c.set);
    plug->SetParameter(c.param, c.set);
    EXPECT_EQ(plug->ParamDisplay(c.param), c.display);
  }
  EXPECT_EQ(plug->ParamLabel(kCenterSideMix), "%");
  EXPECT_TRUE(locale.InForce());
}

TEST(PluginLocale, HostTextsAreReadWithTheDecimalPoint)
{
  const ScopedHostLocale locale(testlocale::kDecimalComma);
  ASSERT_TRUE(locale.InForce());
  struct Case
  {
    int param;
    const char* text;
    double value; // in the parameter's units
  };
  const Case cases[] = {
    {kCenterSideMix, "12.34 %", 12.34}, {kCenterSideMix, "+0.5", 0.5},   {kCenterSideMix, " 75.25", 75.25},
    {kOutputTrim, "-3.5 dB", -3.5},     {kOutputTrim, "1.5e0", 1.5},    {kOutputTrim, "-0.05", -0.05},
    {kLeftRightBalance, "1,5", 1.},     {kLeftRightBalance, "1e999", 100.}, {kLeftRightBalance, ".", 0.},
  };
  auto plug = Load();
  ASSERT_TRUE(plug);
  plug->Open();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(plug->StringToParameter(c.param, c.text));
    const double min = c.param == kOutputTrim ? -6. : 0.;
    const double max = c.param == kOutputTrim ? 6. : 100.;
    EXPECT_FLOAT_EQ(plug->GetParameter(c.param), static_cast<float>((c.value - min) / (max - min)));
  }
  EXPECT_TRUE(locale.InForce());
}

// What the host shows, sent back as the host's text, sets the value that the text shows, for every
// parameter; the texts are the C locale's.
TEST(PluginLocale, OwnTextsReadBackIntoTheSameValue)
{
  struct Value
  {
    float set;
    bool onStep; // of the continuous parameters, so that the text holds the whole value
  };
  const Value values[] = {{0.f, true},       {0.1234f, false}, {0.25f, true}, {0.4999f, false},
                          {0.5f, true},      {0.6f, true},     {0.888f, false}, {1.f, true}};
  std::vector<std::string> cTexts;
  {
    auto plug = Load();
    ASSERT_TRUE(plug);
    plug->Open();
    for (int param = 0; param < kNumParams; ++param)
    {
      for (const Value& v : values)
      {
        plug->SetParameter(param, v.set);
        cTexts.push_back(plug->ParamDisplay(param));
      }
    }
  }

  const ScopedHostLocale locale(testlocale::kDecimalComma);
  ASSERT_TRUE(locale.InForce());
  auto plug = Load();
  ASSERT_TRUE(plug);
  plug->Open();
  size_t i = 0;
  for (int param = 0; param < kNumParams; ++param)
  {
    const bool option = param == kBypass || param >= kOutputMode;
    for (const Value& v : values)
    {
      SCOPED_TRACE(testing::Message() << "param " << param << " set " << v.set);
      plug->SetParameter(param, v.set);
      const float shown = plug->GetParameter(param);
      const std::string text = plug->ParamDisplay(param);
      EXPECT_EQ(text, cTexts[i++]);
      plug->SetParameter(param, shown < 0.5f ? 1.f : 0.f); // another value and text
      ASSERT_TRUE(plug->StringToParameter(param, text));
      EXPECT_EQ(plug->ParamDisplay(param), text);
      if (option || v.onStep)
      {
        EXPECT_FLOAT_EQ(plug->GetParameter(param), shown);
      }
    }
  }
  EXPECT_TRUE(locale.InForce());
}

} // namespace
