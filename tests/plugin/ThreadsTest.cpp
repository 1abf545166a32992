// Instances and parameters used from several threads at once; CTest label "threads".

#include <atomic>
#include <cmath>
#include <thread>

#include "PluginTestSupport.h"

using namespace plugintest;

namespace
{

const float kDefaultNormalised[kNumParams] = {0.f, 0.5f, 0.5f, 0.5f, 0.f, 0.f, 1.f};

} // namespace

TEST(PluginLoadingThreads, InstancesCreatedFromSeveralThreadsAtOnce)
{
  constexpr int kThreads = 8;
  std::vector<std::unique_ptr<vsthost::Instance>> instances(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
  {
    threads.emplace_back([&instances, t] {
      vsthost::InstanceOptions options;
      options.useMainEntry = t % 2 == 1;
      std::string error;
      instances[static_cast<size_t>(t)] = vsthost::Instance::Create(AMBRELUNE_SO, options, error);
      if (instances[static_cast<size_t>(t)])
      {
        instances[static_cast<size_t>(t)]->Open();
        instances[static_cast<size_t>(t)]->SetSampleRate(48000.f);
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  for (auto& instance : instances)
  {
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->Effect()->numParams, 7);
    EXPECT_EQ(instance->Latency(), 4096);
    for (int i = 0; i < kNumParams; ++i)
      EXPECT_FLOAT_EQ(instance->GetParameter(i), kDefaultNormalised[i]);
    EXPECT_EQ(instance->ParamDisplay(kOutputMode), "Adjustable");
    instance->Close();
    EXPECT_TRUE(instance->IsClosed());
  }
}

// One thread automates every parameter while another processes; the ThreadSanitizer build checks the
// two for data races.
TEST(PluginAutomationThreads, HostAutomatesWhileTheAudioThreadProcesses)
{
  auto plug = LoadReady(48000.f);
  ASSERT_TRUE(plug);
  std::atomic<bool> done{false};
  std::thread automation([&] {
    unsigned step = 0;
    while (!done.load())
    {
      for (int p = 0; p < kNumParams; ++p)
        plug->SetParameter(p, static_cast<float>((step + static_cast<unsigned>(p)) % 7) / 6.f);
      ++step;
      std::this_thread::yield();
    }
  });

  Buffers<float> buffers(256);
  for (int i = 0; i < 256; ++i)
  {
    buffers.in[0][static_cast<size_t>(i)] = static_cast<float>(i % 31) / 31.f - 0.5f;
    buffers.in[1][static_cast<size_t>(i)] = static_cast<float>(i % 17) / 17.f - 0.5f;
  }
  for (int block = 0; block < 400; ++block)
    plug->ProcessReplacing(buffers.inPtrs.data(), buffers.outPtrs.data(), 256);
  done.store(true);
  automation.join();

  for (const auto& channel : buffers.out)
    for (float sample : channel)
      ASSERT_TRUE(std::isfinite(sample));
}
