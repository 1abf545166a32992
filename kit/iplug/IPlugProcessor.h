#pragma once
// The audio side of a plug-in: channel layout and labels, sample rate, block size, latency,
// and the attachment of host buffers (with precision conversion) around ProcessBlock.

#include <string>
#include <vector>

#include "IPlugConfig.h"
#include "IPlugStructs.h"
#include "wdlstring.h"

namespace iplug
{

class IPlugProcessor
{
public:
  explicit IPlugProcessor(const Config& config);
  virtual ~IPlugProcessor();
  IPlugProcessor(const IPlugProcessor&) = delete;
  IPlugProcessor& operator=(const IPlugProcessor&) = delete;

  // Audio thread. Every channel pointer holds at least nFrames samples; an input may alias an output.
  virtual void ProcessBlock(double** inputs, double** outputs, int nFrames) = 0;
  // Dispatcher thread; empty here.
  virtual void OnReset() {}
  virtual void OnActivate(bool active) { (void)active; }
  // The name of one bus, for formats that name buses.
  virtual void GetBusName(ERoute direction, int busIdx, int nBuses, WDL_String& str) const;

  double GetSampleRate() const { return mSampleRate; }
  void SetSampleRate(double sampleRate) { mSampleRate = sampleRate; }
  // Also sizes the conversion buffers; a larger block is processed in pieces.
  void SetBlockSize(int blockSize);
  int GetLatency() const { return mLatency; }
  virtual void SetLatency(int latency) { mLatency = latency; }

  // The largest channel counts of the channel I/O configurations.
  int MaxNChannels(ERoute direction) const;
  // The label is a format with the channel's number (from 1 unless zeroBased) as its argument.
  void SetChannelLabel(ERoute direction, int idx, const char* formatStr, bool zeroBased = false);
  // nullptr for a channel out of range.
  const char* GetChannelLabel(ERoute direction, int idx) const;
  // The channel opens a stereo bus of the largest configuration.
  bool IsFirstOfStereoPair(ERoute direction, int idx) const;

  // Host buffers in; a null array or channel pointer gets a buffer of the kit's own.
  void ProcessBuffers(double** inputs, double** outputs, int nFrames);
  void ProcessBuffers(float** inputs, float** outputs, int nFrames);
  // The outputs are added to the host's buffers.
  void ProcessBuffersAccumulating(float** inputs, float** outputs, int nFrames);

  static constexpr int kDefaultBlockSize = 512;
  static constexpr int kMinBufferFrames = 64;
  static constexpr int kMaxBufferFrames = 4096;

protected:
  // Whether a block may leave output channels unwritten, which then keep what the host's buffers held
  // (the accumulating call adds nothing to them). Where no block does, the single-precision calls skip
  // preparing the outputs' conversion buffers.
  virtual bool BlockMayLeaveOutputs() const { return true; }

private:
  struct Channel
  {
    std::string label;
    bool firstOfStereoPair = false;
  };

  void ProcessConverted(float** inputs, float** outputs, int nFrames, bool accumulate);
  void ProcessEmptyBlock();
  double* Buffer(ERoute direction, int idx);
  std::vector<Channel>& Channels(ERoute direction) { return direction == kInput ? mInputs : mOutputs; }
  const std::vector<Channel>& Channels(ERoute direction) const { return direction == kInput ? mInputs : mOutputs; }

  double mSampleRate = 48000.0;
  int mLatency;
  std::vector<Channel> mInputs;
  std::vector<Channel> mOutputs;
  int mBufferFrames = 0;
  size_t mBufferStride = 0;
  std::vector<double> mBufferStorage; // inputs, then outputs, mBufferStride apart
  std::vector<double*> mInputPtrs;
  std::vector<double*> mOutputPtrs;
};

} // namespace iplug
