// Makes the FFTW wisdom built into kit/fft: the engine's transforms of 8192, 16384 and 32768 points,
// planned with FFTW_PATIENT through the kit's own planning call, printed on standard output as FFTW
// writes it.
//
//   generate_fftw_wisdom [CANDIDATES] > kit/fft/FftwWisdom.txt
//
// FFTW_PATIENT picks among plans by timing them, so its choice moves with the machine's load: the
// planning runs CANDIDATES times (default 3), each from empty wisdom, and the wisdom whose plans run a
// frame's transforms (two forward, one inverse) fastest over the three sizes is kept. Run it on a quiet
// machine with the processor the plug-in is meant for. Standard error shows each candidate's frame
// times and how long planning from its wisdom takes.
#include "FftwRealFFT.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr size_t kSizes[] = {8192, 16384, 32768};

// The least time in microseconds of a frame's transforms, over many runs.
double FrameMicros(audiofft::FftwRealFFT& fft, size_t n)
{
  std::vector<float> samples(n), re(n / 2 + 1), im(n / 2 + 1);
  for (size_t i = 0; i < n; ++i)
    samples[i] = static_cast<float>((i * 7919 % 1000) / 1000.0 - 0.5);
  const int runs = static_cast<int>(4000000 / n);
  double best = 1e30;
  for (int measurement = 0; measurement < 20; ++measurement)
  {
    const auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < runs; ++run)
    {
      fft.Forward(samples.data(), re.data(), im.data());
      fft.Forward(samples.data(), re.data(), im.data());
      fft.Inverse(samples.data(), re.data(), im.data());
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count() / runs);
  }
  return best;
}

// Microseconds that a new object takes to plan n points from the wisdom at hand.
double PlanningMicros(size_t n)
{
  const auto start = std::chrono::steady_clock::now();
  audiofft::FftwRealFFT fft;
  fft.Init(n);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

std::string ExportWisdom()
{
  char* text = fftw_export_wisdom_to_string();
  if (!text)
    return {};
  std::string copy = text;
  std::free(text);
  return copy;
}

} // namespace

int main(int argc, char** argv)
{
  const int candidates = argc > 1 ? std::atoi(argv[1]) : 3;
  if (candidates < 1 || argc > 2)
  {
    std::fprintf(stderr, "usage: generate_fftw_wisdom [CANDIDATES] > kit/fft/FftwWisdom.txt\n");
    return 2;
  }
  audiofft::FftwRealFFT::SetPlanning(audiofft::FftwRealFFT::Planning::kPatient);

  std::string best;
  double bestCost = 1e30;
  for (int candidate = 1; candidate <= candidates; ++candidate)
  {
    fftw_forget_wisdom();
    std::vector<std::unique_ptr<audiofft::FftwRealFFT>> transforms;
    for (size_t n : kSizes)
    {
      transforms.push_back(std::make_unique<audiofft::FftwRealFFT>());
      transforms.back()->Init(n);
    }
    // Each size weighs by its time per sample.
    double cost = 0.0;
    std::fprintf(stderr, "candidate %d:", candidate);
    for (size_t i = 0; i < transforms.size(); ++i)
    {
      const double micros = FrameMicros(*transforms[i], kSizes[i]);
      cost += micros / static_cast<double>(kSizes[i]);
      std::fprintf(stderr, " %zu: %.1f us", kSizes[i], micros);
    }
    // Planned anew, not sharing twiddle factors with live plans.
    transforms.clear();
    std::fprintf(stderr, "; planning from its wisdom:");
    for (size_t n : kSizes)
      std::fprintf(stderr, " %.0f us", PlanningMicros(n));
    std::fprintf(stderr, "\n");
    if (cost < bestCost)
    {
      bestCost = cost;
      best = ExportWisdom();
    }
  }
  if (best.empty())
  {
    std::fprintf(stderr, "FFTW exported no wisdom\n");
    return 1;
  }
  std::fputs(best.c_str(), stdout);
  return 0;
}
