// Speed of the centre extractor against its floor, three bare transforms of N (two forward, one inverse):
//   Process2/N/law       one hop of H calls per iteration (exactly one frame completion); items = samples
//   FrameCompletion/N/law the completing call alone (manual time)
//   Floor/N              fft + fft + ifft
// After the runs, a table gives the ratios: per-sample cost / (floor / H), target <= 1.5 (one hop's time
// over the floor's); frame-completion call / floor, target <= 1.3.
#include "AudioFFT.h"
#include "FFTOLAProcessor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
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

void BM_Floor(benchmark::State& state, int n)
{
  const size_t size = static_cast<size_t>(n);
  const size_t bins = size / 2 + 1;
  audiofft::AudioFFT fft;
  fft.init(size);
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
    std::printf("\n| N | law | Process2 per sample (ns) | floor / H (ns) | ratio (target <= 1.5) "
                "| frame call (us) | floor (us) | ratio (target <= 1.3) |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (int n : kSizes)
      for (bool linear : {false, true})
      {
        const double floor = Get(Name("Floor", n));
        const double hop = Get(Name("Process2", n, LawName(linear)));
        const double frame = Get(Name("FrameCompletion", n, LawName(linear)));
        if (floor <= 0.0 || hop <= 0.0 || frame <= 0.0)
          continue;
        const double h = n / 4.0;
        std::printf("| %d | %s | %.1f | %.1f | %.2f | %.0f | %.0f | %.2f |\n", n, LawName(linear), hop / h * 1e3,
                    floor / h * 1e3, hop / floor, frame, floor, frame / floor);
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
  RegisterAll();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
