#pragma once
// The plug-in: splits a stereo input into its centre and two sides and mixes them onto three stereo
// output buses (Main, Mid, Side) by one of six output modes.

#include <atomic>
#include <cstdint>
#include <memory>

#include "AmbreluneParams.h"
#include "FFTOLAProcessor.h"
#include "FIRDelayComp2.h"
#include "IPlugVST2.h"

// What a parameter change writes for the audio thread takes no lock.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<float>::is_always_lock_free &&
                std::atomic<int32_t>::is_always_lock_free,
              "the values the audio thread reads must be lock-free atomics");

class Ambrelune : public iplug::IPlugVST2
{
public:
  explicit Ambrelune(const iplug::InstanceInfo& info);
  ~Ambrelune() override;

  using iplug::IEditorDelegate::OnParamChange;
  void OnParamChange(int paramIdx) override;
  void OnParamChangeUI(int paramIdx, iplug::EParamSource source) override;
  void OnIdle() override;
  void ProcessBlock(double** inputs, double** outputs, int nFrames) override;
  void OnReset() override;
  void OnActivate(bool active) override;
  void GetBusName(iplug::ERoute direction, int busIdx, int nBuses, WDL_String& str) const override;

  // The weight of each side in the "Power Mono" sum.
  static constexpr float kPowerMonoSideGain = 0.7071f;

protected:
  // Under a host recognised by "live" a block writes the main bus only; under any other, every output.
  bool BlockMayLeaveOutputs() const override { return GetHost() == iplug::kHostLive; }

  // Read by the audio thread while any thread's parameter change may write them: relaxed atomics.
  std::atomic<bool> mBypass{false};
  std::atomic<bool> mSpreadLinear{false};
  std::atomic<bool> mRingSuppress{false};
  std::atomic<float> mTrimDb{0.f};
  std::atomic<float> mTrimGain{0.f};
  std::atomic<float> mCenterSideMix{0.f};
  std::atomic<float> mCenterGain{0.f};
  std::atomic<float> mSideGain{0.f};
  std::atomic<float> mBalance{0.f};
  std::atomic<float> mRightSideGain{0.f};
  std::atomic<float> mLeftSideGain{0.f};
  // Changed only by the block and by a reset, which the host never runs at the same time.
  float mInputEnvelope = 0.f;
  float mCenterEnvelope = 0.f;
  float mReleaseCoeff = 0.f;
  float mOneMinusReleaseCoeff = 0.f;
  std::atomic<int32_t> mOutputMode{kAdjustable};
  std::unique_ptr<FFTOLAProcessor> mFFTOLAProcessor;
  std::unique_ptr<FIRDelayComp2> mFIRDelayComp;
  std::atomic<bool> mEditorResyncPending{false};
  std::atomic<bool> mEditorLaidOut{false};
  // False until a reset has completed: until then a block writes silence and leaves the signal path alone.
  std::atomic<bool> mSignalPathReady{false};

private:
  void ResetSignalPath();
  // The law flag for the engine. Under "Power Mono" it is the power law whatever mSpreadLinear holds: a
  // "Spread" change racing a "Power Mono" choice on another thread can leave it set.
  bool LinearLaw() const;
  // The signals of a run of samples.
  struct Chunk;
  // The gate, the sides and the main pair for the first n samples of the chunk, every parameter read on
  // every sample.
  void GateAndMix(Chunk& chunk, int n);
  // The main pair by the output mode.
  void MixMainPair(float center, float sideL, float sideR, float& left, float& right) const;
};
