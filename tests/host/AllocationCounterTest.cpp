// The allocation counter sees allocations made by the test itself and by a plug-in loaded at run time.
#include "AllocationCounter.h"
#include "VstHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace
{

// Keeps the compiler from eliding an allocation whose result is unused.
void* volatile gSink;

TEST(AllocationCounterTest, CountsEveryAllocationBetweenStartAndStop)
{
  vsthost::AllocationCounter counter;
  counter.Start();
  EXPECT_EQ(counter.Stop(), 0);

  counter.Start();
  auto* one = new int(1);
  gSink = one;
  auto* array = new double[16];
  gSink = array;
  int64_t counted = counter.Stop();
  delete one;
  delete[] array;
  EXPECT_EQ(counted, 2);

  // Outside Start/Stop nothing is counted.
  gSink = new int(2);
  delete static_cast<int*>(gSink);
  counter.Start();
  EXPECT_EQ(counter.Stop(), 0);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(AllocationCounterTest, CountsTheCAllocationFunctions)
{
  vsthost::AllocationCounter counter;
  counter.Start();
  void* p = std::malloc(10);
  gSink = p;
  p = std::realloc(p, 100);
  gSink = p;
  void* q = std::calloc(4, 8);
  gSink = q;
  void* r = nullptr;
  EXPECT_EQ(posix_memalign(&r, 64, 128), 0);
  gSink = r;
  int64_t counted = counter.Stop();
  std::free(p);
  std::free(q);
  std::free(r);
  EXPECT_EQ(counted, 4);
}
#endif

TEST(AllocationCounterTest, SeesAllocationsInsideALoadedPlugin)
{
  const char* path = "/usr/lib/vst/3BandEQ-vst.so";
  if (access(path, R_OK) != 0)
    GTEST_SKIP() << path << " is not installed";
  std::string error;
  ASSERT_TRUE(vsthost::Instance::Create(path, {}, error)) << error; // loads the library outside the count

  vsthost::AllocationCounter counter;
  counter.Start();
  std::unique_ptr<vsthost::Instance> host = vsthost::Instance::Create(path, {}, error);
  int64_t counted = counter.Stop();
  ASSERT_TRUE(host) << error;
  // Our Instance is one allocation and its call log another; the plug-in's own object comes on top.
  EXPECT_GT(counted, 2);
}

} // namespace
