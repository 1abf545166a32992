/*
 * Counts heap allocations made anywhere in the process between Start and Stop, by replacing the
 * global operator new and, outside sanitizer builds, the C allocation functions as well. A plain
 * new runs through NewBytes to the malloc defined here, which counts it and hands it to the C
 * library. Under a sanitizer the malloc replacements are left out, so the new helpers do the
 * counting and direct C calls go uncounted. The flag and counter are shared by all threads, so
 * overlapping Start/Stop windows would disturb each other. Releases are not counted.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC announces its sanitizers by these macros, Clang through __has_feature below.
#define VSTHOST_SANITIZER_OWNS_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VSTHOST_SANITIZER_OWNS_MALLOC 1
#endif
#endif

#define VSTHOST_EXPORT __attribute__((visibility("default")))

namespace
{
// Constant-initialised, so the replaced functions can read it even when called before any static
// constructor has run.
std::atomic<bool> gArmed{false};
std::atomic<int64_t> gCount{0};

// Must not allocate: it runs inside malloc and would recurse. Relaxed order is enough because the
// counter publishes no other data.
inline void Count()
{
  if (gArmed.load(std::memory_order_relaxed))
    gCount.fetch_add(1, std::memory_order_relaxed);
}

// Where our malloc below counts, operator new (which goes through it) must not count again.
inline void CountNew()
{
#ifdef VSTHOST_SANITIZER_OWNS_MALLOC
  Count();
#endif
}

void* NewBytes(std::size_t size)
{
  CountNew();
  // malloc(0) may return null, which would look like failure here, so an empty request takes one
  // byte.
  void* p = std::malloc(size ? size : 1);
  if (!p)
    throw std::bad_alloc();
  return p;
}

void* NewAligned(std::size_t size, std::align_val_t alignment)
{
  CountNew();
  std::size_t align = static_cast<std::size_t>(alignment);
  // posix_memalign rejects alignments below the pointer size; with 8-byte pointers, a request for
  // 4 becomes 8.
  if (align < sizeof(void*))
    align = sizeof(void*);
  void* p = nullptr;
  if (posix_memalign(&p, align, size ? size : 1) != 0)
    throw std::bad_alloc();
  return p;
}
} // namespace

namespace vsthost
{
void AllocationCounter::Start()
{
  // Zeroed before arming, so no allocation counted in the new window is wiped.
  gCount.store(0);
  gArmed.store(true);
}

int64_t AllocationCounter::Stop()
{
  // Disarmed before reading, so what the caller allocates afterwards stays out of the result.
  gArmed.store(false);
  return gCount.load();
}
} // namespace vsthost

// operator new and delete in all their forms: delete is replaced too, so that a sanitizer never sees
// memory from our new released by its own delete.
VSTHOST_EXPORT void* operator new(std::size_t size) { return NewBytes(size); }
VSTHOST_EXPORT void* operator new[](std::size_t size) { return NewBytes(size); }
VSTHOST_EXPORT void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  // The exception has to end here: leaving a noexcept function would terminate the program.
  try
  {
    return NewBytes(size);
  }
  catch (...)
  {
    return nullptr;
  }
}
VSTHOST_EXPORT void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
  return operator new(size, tag);
}
VSTHOST_EXPORT void* operator new(std::size_t size, std::align_val_t alignment) { return NewAligned(size, alignment); }
VSTHOST_EXPORT void* operator new[](std::size_t size, std::align_val_t alignment)
{
  return NewAligned(size, alignment);
}
VSTHOST_EXPORT void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
  try
  {
    return NewAligned(size, alignment);
  }
  catch (...)
  {
    return nullptr;
  }
}
VSTHOST_EXPORT void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept
{
  return operator new(size, alignment, tag);
}

// Every form can end in free, since memory from posix_memalign is released the same way as
// malloc's.
VSTHOST_EXPORT void operator delete(void* p) noexcept { std::free(p); }
VSTHOST_EXPORT void operator delete[](void* p) noexcept { std::free(p); }
VSTHOST_EXPORT void operator delete(void* p, std::size_t) noexcept { std::free(p); }
VSTHOST_EXPORT void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
VSTHOST_EXPORT void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
VSTHOST_EXPORT void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
VSTHOST_EXPORT void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
VSTHOST_EXPORT void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
VSTHOST_EXPORT void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
VSTHOST_EXPORT void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
VSTHOST_EXPORT void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
VSTHOST_EXPORT void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

#ifndef VSTHOST_SANITIZER_OWNS_MALLOC
// The C allocation functions, counted and passed on to the C library's own.
extern "C"
{
// glibc's own entry points; calling malloc by its usual name from the replacement would re-enter
// it.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void* __libc_valloc(std::size_t);
void* __libc_pvalloc(std::size_t);

VSTHOST_EXPORT void* malloc(std::size_t size) noexcept
{
  Count();
  return __libc_malloc(size);
}

VSTHOST_EXPORT void* calloc(std::size_t count, std::size_t size) noexcept
{
  Count();
  return __libc_calloc(count, size);
}

VSTHOST_EXPORT void* realloc(void* p, std::size_t size) noexcept
{
  // One call counts once, whether the block grows, shrinks or moves.
  Count();
  return __libc_realloc(p, size);
}

VSTHOST_EXPORT void* memalign(std::size_t alignment, std::size_t size) noexcept
{
  Count();
  return __libc_memalign(alignment, size);
}

VSTHOST_EXPORT void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
  Count();
  return __libc_memalign(alignment, size);
}

VSTHOST_EXPORT int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept
{
  Count();
  // A power of two shares no bit with its predecessor: 32 & 31 is 0, while 24 & 23 is 16 and is
  // refused. Refused calls have already been counted, and on either error *out stays untouched.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
    return EINVAL;
  void* p = __libc_memalign(alignment, size);
  if (!p)
    return ENOMEM;
  *out = p;
  return 0;
}

VSTHOST_EXPORT void* valloc(std::size_t size) noexcept
{
  Count();
  return __libc_valloc(size);
}

VSTHOST_EXPORT void* pvalloc(std::size_t size) noexcept
{
  Count();
  return __libc_pvalloc(size);
}
}
#endif
