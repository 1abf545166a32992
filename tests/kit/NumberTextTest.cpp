// The kit's numbers in texts against the C library's in the C locale: FormatFixed writes what
// snprintf's "%.*f" writes, rounding included, and ParseLeadingNumber reads what strtod reads; under
// a locale with a decimal comma both still do.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "HostLocale.h"
#include "NumberText.h"

namespace
{

using iplug::FormatFixed;
using iplug::ParseLeadingNumber;

struct Formatted
{
  double value;
  int decimals;
  std::string text; // snprintf's in the C locale
};

std::string Printf(double value, int decimals)
{
  char text[512];
  std::snprintf(text, sizeof(text), "%.*f", decimals, value);
  return text;
}

// Every thousandth from -100 to 100 (ties of the one-decimal text among them), the ties
// of every decimal count, doubles of every magnitude from random bits, and the special values.
std::vector<Formatted> FormattedTable()
{
  std::vector<double> values;
  for (int k = -100000; k <= 100000; ++k)
    values.push_back(k / 1000.);
  for (int k = -2000; k <= 2000; ++k)
    values.push_back(k * 0.05);
  for (double tie : {0.5, 1.5, 2.5, 0.25, 0.35, 0.45, 0.125, 1.0005, 2.675, 1e15 + 0.5, 4503599627370497.5})
  {
    values.push_back(tie);
    values.push_back(-tie);
  }
  std::mt19937_64 bits(1234);
  for (int i = 0; i < 50000; ++i)
  {
    const uint64_t word = bits();
    double value;
    std::memcpy(&value, &word, sizeof(value));
    values.push_back(value);
  }
  const double specials[] = {0.,      -0.,      DBL_MAX,   -DBL_MAX, DBL_MIN,   DBL_TRUE_MIN, -DBL_TRUE_MIN,
                             1e22,    1e23,     9.5e-7,    -4e-2,    -0.04999, HUGE_VAL,     -HUGE_VAL,
                             NAN,     -NAN};
  values.insert(values.end(), std::begin(specials), std::end(specials));

  std::vector<Formatted> table;
  for (double value : values)
  {
    for (int decimals : {0, 1, 2, 6})
      table.push_back({value, decimals, Printf(value, decimals)});
  }
  table.push_back({1. / 3., 17, Printf(1. / 3., 17)});
  table.push_back({0.1, 30, Printf(0.1, 30)});
  table.push_back({2.5, -1, "2"});
  return table;
}

void ExpectFormattedAsTable(const std::vector<Formatted>& table)
{
  int failures = 0;
  for (const Formatted& f : table)
  {
    const std::string text = FormatFixed(f.value, f.decimals);
    if (text != f.text && ++failures <= 20)
      ADD_FAILURE() << "%." << f.decimals << "f of " << Printf(f.value, 20) << ": \"" << text << "\", not \""
                    << f.text << "\"";
  }
  EXPECT_EQ(failures, 0);
}

TEST(NumberText, FormatFixedWritesWhatPrintfWritesInTheCLocale)
{
  const std::vector<Formatted> table = FormattedTable();
  ExpectFormattedAsTable(table);

  const testlocale::ScopedHostLocale locale(testlocale::kDecimalComma);
  ASSERT_TRUE(locale.InForce());
  ASSERT_EQ(Printf(50., 1), "50,0"); // the locale is one with a decimal comma
  ExpectFormattedAsTable(table);
  EXPECT_TRUE(locale.InForce());
}

// Equal bits, or both NaN.
bool Same(double a, double b)
{
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof(a)) == 0;
}

std::vector<std::string> ParsedTexts()
{
  std::vector<std::string> texts = {
    "",         " ",         "+",         "-",          "+-1",       "-+1",          "--1",       ".",
    "-.",       ".5",        "-.5e1",     "5.",         "1e",        "1e+",          "1e-2",      "1E2",
    " \t\n\v\f\r12.5", "12.34 %", "-6.0 dB", "50,0",    "1,5",       "abc",          "inf",       "-INF",
    "Infinity", "nan",       "-nan",      "nan(12)",    "1e308",     "1.8e308",      "-1e999",    "1e-400",
    "-1e-400",  "4.9e-324",  "2.4e-324",  "2.5e-324",   "1e99999999999999999999",    "007",       "0.000",
    "1.00000000000000011102230246251565404236316680908203125",    "123456789012345678901234567890",
    "0.1e-310", "100000000000000000000000000000000000000000000000000e-350",
  };
  for (double value : {0.05, 0.15, 33.25, -3.3, 99.95, 1e-5, 12345.678})
  {
    for (int decimals : {1, 3, 17})
      texts.push_back(Printf(value, decimals));
  }
  return texts;
}

void ExpectParsedAsStrtodInC(const std::vector<std::string>& texts, const std::vector<double>& expected)
{
  for (size_t i = 0; i < texts.size(); ++i)
  {
    const double value = ParseLeadingNumber(texts[i].c_str());
    EXPECT_TRUE(Same(value, expected[i])) << "\"" << texts[i] << "\" reads " << value << ", not " << expected[i];
  }
}

TEST(NumberText, ParseLeadingNumberReadsWhatStrtodReadsInTheCLocale)
{
  const std::vector<std::string> texts = ParsedTexts();
  std::vector<double> expected;
  for (const std::string& text : texts)
  {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    expected.push_back(end == text.c_str() ? 0. : value);
  }
  ExpectParsedAsStrtodInC(texts, expected);
  EXPECT_EQ(ParseLeadingNumber(nullptr), 0.);
  EXPECT_EQ(ParseLeadingNumber("0x10"), 0.); // no hexadecimal forms: the 0 before the x

  const testlocale::ScopedHostLocale locale(testlocale::kDecimalComma);
  ASSERT_TRUE(locale.InForce());
  ASSERT_EQ(std::strtod("1,5", nullptr), 1.5); // the locale is one with a decimal comma
  ExpectParsedAsStrtodInC(texts, expected);
  EXPECT_TRUE(locale.InForce());
}

} // namespace
