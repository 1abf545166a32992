/*
 * Formats printf-style text into the string in two passes, the first only measuring, so that no
 * fixed buffer limits the length.
 */
#include "wdlstring.h"

#include <cstdio>

void WDL_String::SetFormatted(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  va_list copy;
  // Each vsnprintf call uses up its argument list, so the measuring pass runs on a copy.
  va_copy(copy, args);
  const int length = vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0)
  {
    mText.clear();
  }
  else
  {
    mText.resize(static_cast<size_t>(length));
    vsnprintf(mText.data(), mText.size() + 1, format, args);
  }
  va_end(args);
}
