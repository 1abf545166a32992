// Where the real FFT's plans come from: the built-in wisdom for the engine's sizes, FFTW_ESTIMATE where
// the wisdom is refused, and the same plans in every process whatever it planned before.
//
// FFTW's planner state lasts as long as the process, so the comparisons run their halves in fresh
// processes of this program (death-test children, which start it anew) and read the results back.
#include "FFTOLAProcessor.h"
#include "FftwRealFFT.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

using audiofft::FftwRealFFT;

constexpr size_t kEngineSizes[] = {8192, 16384, 32768};

std::string ResultPath(const std::string& tag, pid_t testProcess)
{
  return testing::TempDir() + "fftw-planning-" + std::to_string(testProcess) + "-" + tag;
}

// Runs body in a fresh process and returns what it returned; empty if it did not finish. The child runs
// the test's code again up to its own call, skipping earlier calls: a test compares only after all.
std::vector<float> InFreshProcess(const std::string& tag, const std::function<std::vector<float>()>& body)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::vector<float> result = body();
        std::ofstream(ResultPath(tag, getppid()), std::ios::binary)
            .write(reinterpret_cast<const char*>(result.data()),
                   static_cast<std::streamsize>(result.size() * sizeof(float)));
        std::exit(0);
      },
      testing::ExitedWithCode(0), "")
      << tag;
  const std::string path = ResultPath(tag, getpid());
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  std::vector<float> result(file ? static_cast<size_t>(file.tellg()) / sizeof(float) : 0);
  file.seekg(0);
  file.read(reinterpret_cast<char*>(result.data()), static_cast<std::streamsize>(result.size() * sizeof(float)));
  std::remove(path.c_str());
  return result;
}

// The centre of a centred tone under side noise through the engine at each of its sizes and laws.
std::vector<float> EngineCentres()
{
  std::vector<float> centres;
  for (size_t n : kEngineSizes)
  {
    for (bool linear : {false, true})
    {
      const size_t length = 6 * n;
      std::vector<float> left = Noise(length, static_cast<uint32_t>(n), 0.1f);
      std::vector<float> right = Noise(length, static_cast<uint32_t>(n + 1), 0.1f);
      for (size_t i = 0; i < length; ++i)
      {
        const float tone = static_cast<float>(0.5 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / 48000.0));
        left[i] += tone;
        right[i] += tone;
      }
      FFTOLAProcessor engine;
      engine.SetUpProcessor(static_cast<int>(n), 48000.0f);
      float centre = 0.0f, copy = 0.0f;
      for (size_t i = 0; i < length; ++i)
      {
        engine.Process2(left[i], right[i], centre, copy, linear);
        centres.push_back(centre);
      }
    }
  }
  return centres;
}

// A cosine on one bin: the other bins hold only the rounding of its samples, so small that plans which
// round differently give different single-precision results in many of them.
std::vector<float> Input(size_t n)
{
  std::vector<float> x(n);
  const size_t m = n / 8 + 3;
  for (size_t j = 0; j < n; ++j)
    x[j] = static_cast<float>(std::cos(2.0 * M_PI * static_cast<double>(m * j % n) / static_cast<double>(n)));
  return x;
}

// Forward and inverse transforms of Input by FftwRealFFT at each size, in that order.
std::vector<float> Transforms(const std::vector<size_t>& sizes)
{
  std::vector<float> out;
  for (size_t n : sizes)
  {
    FftwRealFFT fft;
    fft.Init(n);
    const std::vector<float> x = Input(n);
    std::vector<float> re(n / 2 + 1), im(n / 2 + 1), y(n);
    fft.Forward(x.data(), re.data(), im.data());
    fft.Inverse(y.data(), re.data(), im.data());
    out.insert(out.end(), re.begin(), re.end());
    out.insert(out.end(), im.begin(), im.end());
    out.insert(out.end(), y.begin(), y.end());
  }
  return out;
}

// What FftwRealFFT computed before it had wisdom: FFTW_ESTIMATE plans and plain conversions.
std::vector<float> EstimateTransforms(const std::vector<size_t>& sizes)
{
  std::vector<float> out;
  for (size_t n : sizes)
  {
    const size_t bins = n / 2 + 1;
    double* samples = fftw_alloc_real(n);
    fftw_complex* spectrum = fftw_alloc_complex(bins);
    fftw_plan forward = fftw_plan_dft_r2c_1d(static_cast<int>(n), samples, spectrum, FFTW_ESTIMATE);
    fftw_plan inverse = fftw_plan_dft_c2r_1d(static_cast<int>(n), spectrum, samples, FFTW_ESTIMATE);
    const std::vector<float> x = Input(n);
    for (size_t i = 0; i < n; ++i)
      samples[i] = x[i];
    fftw_execute(forward);
    std::vector<float> re(bins), im(bins), y(n);
    for (size_t k = 0; k < bins; ++k)
    {
      re[k] = static_cast<float>(spectrum[k][0]);
      im[k] = k == 0 || k == bins - 1 ? 0.0f : static_cast<float>(spectrum[k][1]);
      spectrum[k][0] = re[k];
      spectrum[k][1] = im[k];
    }
    fftw_execute(inverse);
    for (size_t i = 0; i < n; ++i)
      y[i] = static_cast<float>(samples[i] * (1.0 / static_cast<double>(n)));
    out.insert(out.end(), re.begin(), re.end());
    out.insert(out.end(), im.begin(), im.end());
    out.insert(out.end(), y.begin(), y.end());
    fftw_destroy_plan(forward);
    fftw_destroy_plan(inverse);
    fftw_free(spectrum);
    fftw_free(samples);
  }
  return out;
}

bool UsingEstimate()
{
  return FftwRealFFT::SetPlanning(FftwRealFFT::Planning::kEstimate);
}

// On a processor with AVX, FFTW 3.3.10's solvers are those the wisdom was made with: it must be taken,
// and answer every engine size. Elsewhere it is refused and every plan is FFTW_ESTIMATE's.
TEST(FftwPlanning, TheWisdomAnswersEveryEngineSizeAndNoOther)
{
  const bool accepted = __builtin_cpu_supports("avx");
  for (size_t n : kEngineSizes)
  {
    FftwRealFFT fft;
    fft.Init(n);
    EXPECT_EQ(fft.PlannedFromWisdom(), accepted)
        << n << ": the built-in wisdom no longer fits this FFTW; make it again with tools/wisdom";
  }
  for (size_t n : {size_t(4), size_t(1024), size_t(65536)})
  {
    FftwRealFFT fft;
    fft.Init(n);
    EXPECT_FALSE(fft.PlannedFromWisdom()) << n;
  }
  EXPECT_FALSE(FftwRealFFT::SetPlanning(FftwRealFFT::Planning::kEstimate)) << "planning has started";
}

// Without the wisdom, each transform is bit for bit what FFTW_ESTIMATE plans always gave; with it, the
// engine sizes' transforms are not (the input tells the plans apart).
TEST(FftwPlanning, WithoutTheWisdomEveryTransformIsTheEstimatesBitForBit)
{
  const std::vector<size_t> sizes = {4, 64, 1024, 8192, 16384, 32768};
  const std::vector<float> estimate = InFreshProcess("estimate", [&] { return EstimateTransforms(sizes); });
  const std::vector<float> without = InFreshProcess("without", [&] {
    return UsingEstimate() ? Transforms(sizes) : std::vector<float>();
  });
  const std::vector<float> with = InFreshProcess("with", [&] { return Transforms(sizes); });
  ASSERT_FALSE(estimate.empty());
  EXPECT_TRUE(SameBits(without, estimate));
  ASSERT_EQ(with.size(), estimate.size());
  EXPECT_EQ(SameBits(with, estimate), !__builtin_cpu_supports("avx"));
}

// The wisdom's plans round differently from the estimate's only rarely and far below the signal.
TEST(FftwPlanning, TheWisdomsEngineOutputIsWithinOneTenMillionthOfTheEstimates)
{
  const std::vector<float> wisdom = InFreshProcess("wisdom", EngineCentres);
  const std::vector<float> estimate = InFreshProcess("estimate", [] {
    return UsingEstimate() ? EngineCentres() : std::vector<float>();
  });
  ASSERT_EQ(wisdom.size(), estimate.size());
  ASSERT_FALSE(wisdom.empty());
  double worst = 0.0;
  size_t differing = 0;
  for (size_t i = 0; i < wisdom.size(); ++i)
  {
    const double difference = std::fabs(static_cast<double>(wisdom[i]) - static_cast<double>(estimate[i]));
    worst = std::max(worst, difference);
    differing += difference != 0.0;
  }
  EXPECT_LE(worst, 1e-7) << differing << " of " << wisdom.size() << " samples differ";
}

// Other sizes planned first (FFTW_ESTIMATE, which consults the wisdom and adds plans of its own) change
// nothing in the engine sizes' transforms, in whatever order these come.
TEST(FftwPlanning, PlansDoNotDependOnWhatTheProcessPlannedBefore)
{
  const std::vector<size_t> engineSizes(std::begin(kEngineSizes), std::end(kEngineSizes));
  const std::vector<float> fresh = InFreshProcess("fresh", [&] { return Transforms(engineSizes); });
  const std::vector<float> after = InFreshProcess("after", [&] {
    Transforms({64, 1024, 2048, 4096, 65536, 32768, 16384});
    return Transforms(engineSizes);
  });
  ASSERT_FALSE(fresh.empty());
  EXPECT_TRUE(SameBits(fresh, after));
}

} // namespace
