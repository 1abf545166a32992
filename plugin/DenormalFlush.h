#pragma once
// Flush-to-zero and denormals-are-zero on the calling thread for the object's lifetime. At its end,
// also when an exception leaves the scope, both flags are put back as they were: they belong to the
// host's thread, and whatever runs after us there relies on them.

#include <xmmintrin.h>

class DenormalFlush
{
public:
  DenormalFlush()
  : mSavedFlags(_mm_getcsr() & kFlags)
  {
    _mm_setcsr(_mm_getcsr() | kFlushToZero);
    _mm_setcsr(_mm_getcsr() | kDenormalsAreZero);
  }

  ~DenormalFlush() { _mm_setcsr((_mm_getcsr() & ~kFlags) | mSavedFlags); }

  DenormalFlush(const DenormalFlush&) = delete;
  DenormalFlush& operator=(const DenormalFlush&) = delete;

  static constexpr unsigned int kFlushToZero = 1u << 15;
  static constexpr unsigned int kDenormalsAreZero = 1u << 6;
  static constexpr unsigned int kFlags = kFlushToZero | kDenormalsAreZero;

private:
  const unsigned int mSavedFlags;
};
