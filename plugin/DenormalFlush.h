#pragma once
// Flush-to-zero and denormals-are-zero on the calling thread for the object's lifetime. Both flags end
// cleared, also when an exception leaves the scope; they are not restored.

#include <xmmintrin.h>

class DenormalFlush
{
public:
  DenormalFlush()
  {
    _mm_setcsr(_mm_getcsr() | kFlushToZero);
    _mm_setcsr(_mm_getcsr() | kDenormalsAreZero);
  }

  ~DenormalFlush()
  {
    _mm_setcsr(_mm_getcsr() & ~kFlushToZero);
    _mm_setcsr(_mm_getcsr() & ~kDenormalsAreZero);
  }

  DenormalFlush(const DenormalFlush&) = delete;
  DenormalFlush& operator=(const DenormalFlush&) = delete;

  static constexpr unsigned int kFlushToZero = 1u << 15;
  static constexpr unsigned int kDenormalsAreZero = 1u << 6;
};
