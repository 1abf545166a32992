#pragma once
// Numbers as the kit writes and reads them in texts: always with a decimal point. Neither function
// consults the C library's locale, which a host's toolkit may have set to one with a decimal comma.

#include <string>

namespace iplug
{

// The value with `decimals` decimals (none if negative), as "%.*f" writes it in the C locale.
std::string FormatFixed(double value, int decimals);

// The number at the start of the text, as strtod reads it in the C locale (leading white space, a
// sign, digits with a decimal point, an exponent, "inf" or "nan"), except hexadecimal forms; 0 if
// the text starts with no number. A number beyond the range of a double reads as infinite, or as
// zero when its exponent is negative.
double ParseLeadingNumber(const char* text);

} // namespace iplug
