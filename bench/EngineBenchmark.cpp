// Speed of the centre extractor against a fixed yardstick, three bare transforms of N (two forward, one
// inverse) as the real FFT made them with FFTW_ESTIMATE plans, and beside the floor of the plans now used:
//   Process2/N/law        one hop of H calls per iteration (exactly one frame completion); items = samples
//   FrameCompletion/N/law the completing call alone (manual time)
//   Floor/N               fft + fft + ifft of audiofft::AudioFFT, with the plans it now makes
//   Yardstick/N           the same with FFTW_ESTIMATE plans and plain conversion loops
// After the runs, a table gives the ratios: per-sample cost / (yardstick / H), target <= 1.1 (one hop's
// time over the yardstick's); frame-completion call / yardstick, target <= 0.85 at N = 16384 and 32768.
#include "AudioFFT.h"
#include "FFTOLAProcessor.h"
#include "FftwRealFFT.h"

#include <fftw3.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace
{

constexpr int kSizes[] = {8192, 16384, 32768};
const char* LawName(bool linear) { return linear ? "Linear" : "Power"; }

std::vector<float> Noise(size_t n, unsigned seed)
{
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
  std::vector<float> v(n);
  for (auto& x : v)
    x = dist(rng);
  return v;
}

// An engine at N with a stereo input (right = 0.6 left + noise) to cycle through, warmed up over whole
// hops so that the H-th call of every following hop completes a frame.
class EngineFixture
{
public:
  EngineFixture(int n, bool linear) : mHop(n / 4), mLinear(linear), mLeft(Noise(n, 1)), mRight(Noise(n, 2))
  {
    for (size_t i = 0; i < mRight.size(); ++i)
      mRight[i] = 0.6f * mLeft[i] + 0.4f * mRight[i];
    mEngine.SetUpProcessor(n, 48000.0f);
    for (int i = 0; i < 8 * mHop; ++i)
      Step();
  }

  void Step()
  {
    float centre, copy;
    mEngine.Process2(mLeft[mIndex], mRight[mIndex], centre, copy, mLinear);
    benchmark::DoNotOptimize(centre);
    if (++mIndex == mLeft.size())
      mIndex = 0;
  }

  int Hop() const { return mHop; }

private:
  int mHop;
  bool mLinear;
  std::vector<float> mLeft;
  std::vector<float> mRight;
  size_t mIndex = 0;
  FFTOLAProcessor mEngine;
};

void BM_Process2(benchmark::State& state, int n, bool linear)
{
  EngineFixture f(n, linear);
  for (auto _ : state)
    for (int i = 0; i < f.Hop(); ++i)
      f.Step();
  state.SetItemsProcessed(state.iterations() * f.Hop());
}

void BM_FrameCompletion(benchmark::State& state, int n, bool linear)
{
  EngineFixture f(n, linear);
  for (auto _ : state)
  {
    for (int i = 0; i < f.Hop() - 1; ++i)
      f.Step();
    const auto start = std::chrono::steady_clock::now();
    f.Step();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

// The real FFT as it was before its wisdom and its AVX copies: FFTW_ESTIMATE plans, plain loops. Its
// plans must be made before the process's first audiofft plan, which imports the kit's wisdom: from then
// on FFTW_ESTIMATE would answer with the wisdom's plans too.
class EstimateFFT
{
public:
  explicit EstimateFFT(int n)
  : mSize(static_cast<size_t>(n))
  , mSamples(fftw_alloc_real(mSize))
  , mBins(fftw_alloc_complex(mSize / 2 + 1))
  , mForward(fftw_plan_dft_r2c_1d(n, mSamples, mBins, FFTW_ESTIMATE))
  , mInverse(fftw_plan_dft_c2r_1d(n, mBins, mSamples, FFTW_ESTIMATE))
  {
  }
  ~EstimateFFT()
  {
    fftw_destroy_plan(mForward);
    fftw_destroy_plan(mInverse);
    fftw_free(mBins);
    fftw_free(mSamples);
  }
  EstimateFFT(const EstimateFFT&) = delete;
  EstimateFFT& operator=(const EstimateFFT&) = delete;

  void fft(const float* data, float* re, float* im)
  {
    for (size_t n = 0; n < mSize; ++n)
      mSamples[n] = data[n];
    fftw_execute_dft_r2c(mForward, mSamples, mBins);
    const size_t numBins = mSize / 2 + 1;
    for (size_t k = 0; k < numBins; ++k)
    {
      re[k] = static_cast<float>(mBins[k][0]);
      im[k] = static_cast<float>(mBins[k][1]);
    }
    im[0] = 0.0f;
    im[numBins - 1] = 0.0f;
  }

  void ifft(float* data, const float* re, const float* im)
  {
    const size_t numBins = mSize / 2 + 1;
    for (size_t k = 0; k < numBins; ++k)
    {
      mBins[k][0] = re[k];
      mBins[k][1] = im[k];
    }
    mBins[0][1] = 0.0;
    mBins[numBins - 1][1] = 0.0;
    fftw_execute_dft_c2r(mInverse, mBins, mSamples);
    const double scale = 1.0 / static_cast<double>(mSize);
    for (size_t n = 0; n < mSize; ++n)
      data[n] = static_cast<float>(mSamples[n] * scale);
  }

private:
  size_t mSize;
  double* mSamples;
  fftw_complex* mBins;
  fftw_plan mForward;
  fftw_plan mInverse;
};

// One yardstick per size, made by main before anything else plans.
std::map<int, std::unique_ptr<EstimateFFT>>& Yardsticks()
{
  static std::map<int, std::unique_ptr<EstimateFFT>> yardsticks;
  return yardsticks;
}

template <typename FFT>
void ThreeTransforms(benchmark::State& state, FFT& fft, int n)
{
  const size_t size = static_cast<size_t>(n);
  const size_t bins = size / 2 + 1;
  std::vector<float> left = Noise(size, 3), right = Noise(size, 4), out(size);
  std::vector<float> leftRe(bins), leftIm(bins), rightRe(bins), rightIm(bins);
  for (auto _ : state)
  {
    fft.fft(left.data(), leftRe.data(), leftIm.data());
    fft.fft(right.data(), rightRe.data(), rightIm.data());
    fft.ifft(out.data(), leftRe.data(), leftIm.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

void BM_Floor(benchmark::State& state, int n)
{
  audiofft::AudioFFT fft;
  fft.init(static_cast<size_t>(n));
  ThreeTransforms(state, fft, n);
}

void BM_Yardstick(benchmark::State& state, int n) { ThreeTransforms(state, *Yardsticks().at(n), n); }

std::string Name(const char* what, int n, const char* law = nullptr)
{
  return std::string(what) + "/" + std::to_string(n) + (law ? std::string("/") + law : std::string());
}

void RegisterAll()
{
  for (int n : kSizes)
    for (bool linear : {false, true})
      benchmark::RegisterBenchmark(Name("Process2", n, LawName(linear)).c_str(), BM_Process2, n, linear)
          ->Unit(benchmark::kMicrosecond);
  for (int n : kSizes)
    for (bool linear : {false, true})
      benchmark::RegisterBenchmark(Name("FrameCompletion", n, LawName(linear)).c_str(), BM_FrameCompletion, n,
                                   linear)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
  for (int n : kSizes)
    benchmark::RegisterBenchmark(Name("Floor", n).c_str(), BM_Floor, n)->Unit(benchmark::kMicrosecond);
  for (int n : kSizes)
    benchmark::RegisterBenchmark(Name("Yardstick", n).c_str(), BM_Yardstick, n)->Unit(benchmark::kMicrosecond);
}

// Where the plans now used come from.
const char* PlanSource()
{
  audiofft::FftwRealFFT fft;
  fft.Init(static_cast<size_t>(kSizes[0]));
  return fft.PlannedFromWisdom() ? "the built-in wisdom" : "FFTW_ESTIMATE (the built-in wisdom refused)";
}

// The console output, then the ratio table from each run's time per iteration in microseconds: the median
// when repetitions are asked for, otherwise the single run's mean.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
  // Colours only on a terminal.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override
  {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
    {
      if (run.error_occurred)
        continue;
      const double micros = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
      if (run.run_type == Run::RT_Iteration)
        mMeans[run.run_name.function_name] = micros;
      else if (run.aggregate_name == "median")
        mMedians[run.run_name.function_name] = micros;
    }
  }

  void PrintRatios() const
  {
    std::printf("\nplans now used: %s\n", PlanSource());
    std::printf("\n| N | law | Process2 per sample (ns) | yardstick / H (ns) | ratio (target <= 1.1) "
                "| frame call (us) | yardstick (us) | ratio (target <= 0.85) | floor (us) | floor / yardstick |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (int n : kSizes)
      for (bool linear : {false, true})
      {
        const double yardstick = Get(Name("Yardstick", n));
        const double floor = Get(Name("Floor", n));
        const double hop = Get(Name("Process2", n, LawName(linear)));
        const double frame = Get(Name("FrameCompletion", n, LawName(linear)));
        if (yardstick <= 0.0 || floor <= 0.0 || hop <= 0.0 || frame <= 0.0)
          continue;
        const double h = n / 4.0;
        std::printf("| %d | %s | %.1f | %.1f | %.2f | %.0f | %.0f | %.2f | %.0f | %.2f |\n", n, LawName(linear),
                    hop / h * 1e3, yardstick / h * 1e3, hop / yardstick, frame, yardstick, frame / yardstick, floor,
                    floor / yardstick);
      }
  }

private:
  double Get(const std::string& name) const
  {
    for (const auto* times : {&mMedians, &mMeans})
      if (const auto it = times->find(name); it != times->end())
        return it->second;
    return 0.0;
  }

  std::map<std::string, double> mMeans;
  std::map<std::string, double> mMedians;
};

} // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  for (int n : kSizes)
    Yardsticks()[n] = std::make_unique<EstimateFFT>(n);
  RegisterAll();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
