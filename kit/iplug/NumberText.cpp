#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace iplug
{

namespace
{
// The C locale's white space.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
} // namespace

std::string FormatFixed(double value, int decimals)
{
  decimals = std::max(decimals, 0);
  // A sign, the integer digits of the largest double, the point and the decimals.
  std::string text(1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + static_cast<size_t>(decimals), '\0');
  const auto result =
    std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  text.resize(result.ec == std::errc() ? static_cast<size_t>(result.ptr - text.data()) : 0);
  return text;
}

double ParseLeadingNumber(const char* text)
{
  if (!text)
    return 0.;
  const char* first = text;
  const char* last = text + std::strlen(text);
  while (first != last && IsSpace(*first))
    ++first;
  bool negative = false;
  if (first != last && (*first == '+' || *first == '-'))
  {
    negative = *first == '-';
    ++first;
  }
  // from_chars takes a minus sign of its own: a second sign is no number.
  if (first != last && (*first == '+' || *first == '-'))
    return 0.;
  double value = 0.;
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range)
  {
    const char* exponent = std::find_if(first, result.ptr, [](char c) { return c == 'e' || c == 'E'; });
    value = exponent + 1 < result.ptr && exponent[1] == '-' ? 0. : HUGE_VAL;
  }
  else if (result.ec != std::errc())
  {
    return 0.;
  }
  return negative ? -value : value;
}

} // namespace iplug
