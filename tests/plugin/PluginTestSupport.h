#pragma once
// Loading Ambrelune.so in the project's host, as a VST 2.4 host would, for the plug-in's tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VstHost.h"

namespace plugintest
{

enum Param { kBypass, kCenterSideMix, kLeftRightBalance, kOutputTrim, kOutputMode, kSpread, kRingSuppress, kNumParams };

enum OutputMode { kAdjustableMode, kMiddleCenterMode, kStereoSidesMode, kLeftSideMode, kRightSideMode, kPowerMonoMode, kNumOutputModes };

constexpr int kNumInputs = 2;
constexpr int kNumOutputs = 6;

// A new instance of the built plug-in; fails the test when it cannot be created.
inline std::unique_ptr<vsthost::Instance> Load(const vsthost::InstanceOptions& options = {})
{
  std::string error;
  std::unique_ptr<vsthost::Instance> instance = vsthost::Instance::Create(AMBRELUNE_SO, options, error);
  EXPECT_TRUE(instance) << error;
  return instance;
}

// Loaded, opened, at the given rate, and switched on: ready to process.
inline std::unique_ptr<vsthost::Instance> LoadReady(float sampleRate = 44100.f,
                                                    const vsthost::InstanceOptions& options = {})
{
  std::unique_ptr<vsthost::Instance> instance = Load(options);
  if (!instance)
    return instance;
  instance->Open();
  instance->SetSampleRate(sampleRate);
  instance->SetBlockSize(512);
  instance->Resume();
  return instance;
}

// The normalised value of an option among n options.
inline float OptionValue(int option, int nOptions)
{
  return static_cast<float>(option) / static_cast<float>(nOptions - 1);
}

// Host-side channel buffers of one precision: two inputs, six outputs.
template <typename T>
struct Buffers
{
  explicit Buffers(int frames, T outputFill = T(0))
  : in(kNumInputs, std::vector<T>(static_cast<size_t>(frames), T(0)))
  , out(kNumOutputs, std::vector<T>(static_cast<size_t>(frames), outputFill))
  {
    for (int c = 0; c < kNumInputs; ++c)
      inPtrs.push_back(in[static_cast<size_t>(c)].data());
    for (int c = 0; c < kNumOutputs; ++c)
      outPtrs.push_back(out[static_cast<size_t>(c)].data());
  }

  std::vector<std::vector<T>> in;
  std::vector<std::vector<T>> out;
  std::vector<T*> inPtrs;
  std::vector<T*> outPtrs;
};

} // namespace plugintest
