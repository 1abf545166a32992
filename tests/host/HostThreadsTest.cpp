// The call log takes calls from several plug-in threads at once while the test reads it.
#include "VstHost.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

TEST(HostThreadsTest, LogsCallsFromSeveralThreadsWhileRead)
{
  std::string error;
  auto host = vsthost::Instance::Create(TEST_PLUGIN, {}, error);
  ASSERT_TRUE(host) << error;
  host->ClearCalls();
  constexpr int kThreads = 4, kCallsEach = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&host, t] {
      for (int i = 0; i < kCallsEach; ++i)
        vsthost::Instance::HostCallback(host->Effect(), vst::HostOp::kAutomate, t, i, nullptr, 0.5f);
    });
  size_t seen = 0;
  while (seen < size_t(kThreads) * kCallsEach)
  {
    size_t now = host->CallsWith(vst::HostOp::kAutomate).size();
    ASSERT_GE(now, seen); // the log only grows
    seen = now;
    std::this_thread::yield();
  }
  for (auto& thread : threads)
    thread.join();

  // Each thread's calls arrive in its own order.
  std::vector<intptr_t> next(kThreads, 0);
  for (const vsthost::HostCall& call : host->Calls())
  {
    ASSERT_EQ(call.value, next[call.index]) << "thread " << call.index;
    ++next[call.index];
  }
}

} // namespace
