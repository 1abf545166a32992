// Instances and parameters used from several threads at once; CTest label "threads".

#include <fftw3.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "PluginTestSupport.h"

using namespace plugintest;

namespace
{

const float kDefaultNormalised[kNumParams] = {0.f, 0.5f, 0.5f, 0.5f, 0.f, 0.f, 1.f};

// A neighbour's r2c or c2r plan of n points, made and destroyed through the system's FFTW (this program
// links it, as another plug-in in a host's process would).
void PlanAndDestroy(int n, unsigned flags, bool inverse)
{
  double* samples = fftw_alloc_real(static_cast<size_t>(n));
  fftw_complex* bins = fftw_alloc_complex(static_cast<size_t>(n / 2 + 1));
  fftw_plan plan = inverse ? fftw_plan_dft_c2r_1d(n, bins, samples, flags)
                           : fftw_plan_dft_r2c_1d(n, samples, bins, flags);
  if (plan)
    fftw_destroy_plan(plan);
  fftw_free(bins);
  fftw_free(samples);
}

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

// A neighbour planning on its own thread while the host resets Ambrelune at changing rates: FFTW's
// planner is not thread-safe, so sharing one planner with the neighbour corrupts it.
TEST(PluginNeighbourThreads, ResetsAtChangingRatesBesideAForeignPlanner)
{
  auto plug = LoadReady(44100.f);
  ASSERT_TRUE(plug);
  std::atomic<bool> done{false};
  std::thread neighbour([&done] {
    for (unsigned i = 0; !done.load(); ++i)
      PlanAndDestroy(1 << (10 + i % 6), FFTW_ESTIMATE, i % 2 == 1);
  });
  for (int round = 0; round < 90; ++round)
  {
    for (float rate : {44100.f, 96000.f, 192000.f})
    {
      plug->SetSampleRate(rate);
      plug->Resume();
    }
  }
  done.store(true);
  neighbour.join();
  EXPECT_EQ(plug->Latency(), 16384);
  plug->Close();
}
