#pragma once
// Counts heap allocations made anywhere in the process while armed: operator new in every build, and
// malloc, calloc, realloc, posix_memalign, aligned_alloc, memalign, valloc and pvalloc where no sanitizer
// owns malloc. Linking vsthost_alloc_counter replaces the process's allocation functions.

#include <cstdint>

namespace vsthost
{

class AllocationCounter
{
public:
  void Start();   // zeroes the count and arms it
  int64_t Stop(); // disarms; the allocations since Start
};

} // namespace vsthost
