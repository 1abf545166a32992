/*
 * Turns the channel configuration text into lists of input and output channels, then carries host
 * audio to ProcessBlock. The constructor fixes the channel counts, and one run of doubles, sized
 * by SetBlockSize and addressed through Buffer, has room for every channel. Double-precision calls
 * hand over the host's own pointers when none is missing; single-precision calls are widened into
 * that storage, processed and narrowed back. Blocks that need the storage are cut into pieces of
 * mBufferFrames, and the pointer arrays are refilled for each piece.
 */
#include "IPlugProcessor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace iplug
{

namespace
{

// Channel counts of each bus on one side of a configuration: "2.2.2" gives {2, 2, 2}.
std::vector<int> ParseBuses(const std::string& side)
{
  std::vector<int> buses;
  // An empty side yields no buses at all. A field that is not a number, is empty or is negative
  // still takes its place with 0 channels, so "2..2" gives {2, 0, 2}.
  std::stringstream stream(side);
  std::string bus;
  while (std::getline(stream, bus, '.'))
    buses.push_back(std::max(std::atoi(bus.c_str()), 0));
  return buses;
}

void Widen(const float* in, double* out, int count)
{
  for (int i = 0; i < count; ++i)
    out[i] = in[i];
}

int Sum(const std::vector<int>& buses)
{
  int total = 0;
  for (int n : buses)
    total += n;
  return total;
}

// The buses of the configuration with the most channels on the given side ("in-out" pairs separated by blanks).
std::vector<int> LargestBuses(const char* channelIOStr, ERoute direction)
{
  // The two directions are chosen separately, so the input and output layouts can come from
  // different pairs. Only a strictly larger sum replaces the current choice, so the first of
  // equals stays: for "1-1 2-2 1.1-2" the input result is {2}, not {1, 1}.
  std::vector<int> largest;
  std::stringstream stream(channelIOStr ? channelIOStr : "");
  std::string io;
  while (stream >> io)
  {
    const size_t dash = io.find('-');
    // Without a dash the whole word counts as the input side and the output side is empty.
    const std::string side = direction == kInput ? io.substr(0, dash) : (dash == std::string::npos ? "" : io.substr(dash + 1));
    std::vector<int> buses = ParseBuses(side);
    if (Sum(buses) > Sum(largest))
      largest = buses;
  }
  return largest;
}

} // namespace

// Buses are flattened into one channel list per direction: an input side "2.1" gives three
// channels labelled "Input 1" to "Input 3", with only the first marked as opening a stereo pair.
IPlugProcessor::IPlugProcessor(const Config& config)
: mLatency(config.latency)
{
  for (ERoute direction : {kInput, kOutput})
  {
    std::vector<Channel>& channels = Channels(direction);
    for (int busChannels : LargestBuses(config.channelIOStr, direction))
    {
      for (int i = 0; i < busChannels; ++i)
      {
        Channel channel;
        // Only a bus of exactly two channels counts as stereo; a bus of four marks none of its
        // channels.
        channel.firstOfStereoPair = busChannels == 2 && i == 0;
        channels.push_back(channel);
      }
    }
    // Labels wait until the direction's list is full, because SetChannelLabel ignores an index
    // beyond its end.
    for (int i = 0; i < static_cast<int>(channels.size()); ++i)
      SetChannelLabel(direction, i, direction == kInput ? "Input %i" : "Output %i");
  }
  mInputPtrs.resize(mInputs.size());
  mOutputPtrs.resize(mOutputs.size());
  // Comes after the channel lists are built, since the storage is sized from their lengths.
  SetBlockSize(kDefaultBlockSize);
}

IPlugProcessor::~IPlugProcessor() = default;

void IPlugProcessor::GetBusName(ERoute, int, int, WDL_String&) const {}

// Must not overlap a processing call: assigning the storage can move it, and pointers taken from
// Buffer before that would dangle. They are fetched again on each use. With 512 frames the stride
// is 520 doubles, so two inputs and two outputs take 2080, all zeroed.
void IPlugProcessor::SetBlockSize(int blockSize)
{
  mBufferFrames = std::clamp(blockSize, kMinBufferFrames, kMaxBufferFrames);
  // A cache line more per channel: at the usual power-of-two sizes the channels would lie a multiple of
  // 4 KiB apart, in the same cache sets.
  mBufferStride = static_cast<size_t>(mBufferFrames) + 64 / sizeof(double);
  mBufferStorage.assign((mInputs.size() + mOutputs.size()) * mBufferStride, 0.0);
}

int IPlugProcessor::MaxNChannels(ERoute direction) const
{
  return static_cast<int>(Channels(direction).size());
}

void IPlugProcessor::SetChannelLabel(ERoute direction, int idx, const char* formatStr, bool zeroBased)
{
  std::vector<Channel>& channels = Channels(direction);
  if (idx < 0 || idx >= static_cast<int>(channels.size()) || !formatStr)
    return;
  // The format must take exactly one int argument. Text beyond 127 characters is cut off.
  char label[128];
  snprintf(label, sizeof(label), formatStr, zeroBased ? idx : idx + 1);
  channels[static_cast<size_t>(idx)].label = label;
}

const char* IPlugProcessor::GetChannelLabel(ERoute direction, int idx) const
{
  const std::vector<Channel>& channels = Channels(direction);
  return idx >= 0 && idx < static_cast<int>(channels.size()) ? channels[static_cast<size_t>(idx)].label.c_str()
                                                              : nullptr;
}

bool IPlugProcessor::IsFirstOfStereoPair(ERoute direction, int idx) const
{
  const std::vector<Channel>& channels = Channels(direction);
  return idx >= 0 && idx < static_cast<int>(channels.size()) && channels[static_cast<size_t>(idx)].firstOfStereoPair;
}

double* IPlugProcessor::Buffer(ERoute direction, int idx)
{
  // Outputs follow the inputs in the storage. With two inputs and a stride of 520, output 1 is
  // slot 3 and starts at element 1560. The index is not checked here, so callers stay within the
  // channel counts.
  const size_t channel = direction == kInput ? static_cast<size_t>(idx) : mInputs.size() + static_cast<size_t>(idx);
  return mBufferStorage.data() + channel * mBufferStride;
}

// A call without frames still reaches ProcessBlock, with valid channel pointers and a count of 0.
// The host's pointers are not looked at, and no samples are cleared or copied.
void IPlugProcessor::ProcessEmptyBlock()
{
  for (size_t c = 0; c < mInputPtrs.size(); ++c)
    mInputPtrs[c] = Buffer(kInput, static_cast<int>(c));
  for (size_t c = 0; c < mOutputPtrs.size(); ++c)
    mOutputPtrs[c] = Buffer(kOutput, static_cast<int>(c));
  ProcessBlock(mInputPtrs.data(), mOutputPtrs.data(), 0);
}

void IPlugProcessor::ProcessBuffers(double** inputs, double** outputs, int nFrames)
{
  if (nFrames <= 0)
  {
    ProcessEmptyBlock();
    return;
  }

  // One missing array or channel pointer is enough to leave the direct path. On the direct path
  // the block is not split, so ProcessBlock can get more than mBufferFrames frames at once.
  bool allAttached = inputs && outputs;
  for (size_t c = 0; allAttached && c < mInputPtrs.size(); ++c)
    allAttached = inputs[c] != nullptr;
  for (size_t c = 0; allAttached && c < mOutputPtrs.size(); ++c)
    allAttached = outputs[c] != nullptr;
  if (allAttached)
  {
    ProcessBlock(inputs, outputs, nFrames);
    return;
  }

  // Some channel has no host buffer: ours stand in, so the block goes in pieces of their size.
  for (int offset = 0; offset < nFrames; offset += mBufferFrames)
  {
    // The last piece takes what remains: 1000 frames with a 512-frame buffer run as 512 and then
    // 488.
    const int frames = std::min(mBufferFrames, nFrames - offset);
    for (size_t c = 0; c < mInputPtrs.size(); ++c)
    {
      double* host = inputs ? inputs[c] : nullptr;
      if (host)
      {
        mInputPtrs[c] = host + offset;
      }
      else
      {
        mInputPtrs[c] = Buffer(kInput, static_cast<int>(c));
        // Silence is written again for each piece, because ProcessBlock receives a writable
        // pointer and may have changed the buffer.
        std::fill_n(mInputPtrs[c], frames, 0.0);
      }
    }
    for (size_t c = 0; c < mOutputPtrs.size(); ++c)
    {
      double* host = outputs ? outputs[c] : nullptr;
      mOutputPtrs[c] = host ? host + offset : Buffer(kOutput, static_cast<int>(c));
    }
    ProcessBlock(mInputPtrs.data(), mOutputPtrs.data(), frames);
  }
}

void IPlugProcessor::ProcessBuffers(float** inputs, float** outputs, int nFrames)
{
  ProcessConverted(inputs, outputs, nFrames, false);
}

void IPlugProcessor::ProcessBuffersAccumulating(float** inputs, float** outputs, int nFrames)
{
  ProcessConverted(inputs, outputs, nFrames, true);
}

// Within a piece, all inputs are copied before any output is written back, so a host may use the
// same buffer for an input and an output.
void IPlugProcessor::ProcessConverted(float** inputs, float** outputs, int nFrames, bool accumulate)
{
  if (nFrames <= 0)
  {
    ProcessEmptyBlock();
    return;
  }

  const bool mayLeaveOutputs = BlockMayLeaveOutputs();
  for (int offset = 0; offset < nFrames; offset += mBufferFrames)
  {
    const int frames = std::min(mBufferFrames, nFrames - offset);
    for (size_t c = 0; c < mInputPtrs.size(); ++c)
    {
      double* buffer = Buffer(kInput, static_cast<int>(c));
      if (inputs && inputs[c])
        Widen(inputs[c] + offset, buffer, frames);
      else
        std::fill_n(buffer, frames, 0.0);
      mInputPtrs[c] = buffer;
    }
    // Where a block may leave channels alone, replacing starts from the host's own samples, so that
    // those channels keep them, and accumulating from zero.
    for (size_t c = 0; c < mOutputPtrs.size(); ++c)
    {
      double* buffer = Buffer(kOutput, static_cast<int>(c));
      // When the plug-in says its blocks write all outputs, this preparation is skipped and the
      // buffers hold leftovers from earlier pieces until ProcessBlock overwrites them.
      if (mayLeaveOutputs)
      {
        if (outputs && outputs[c] && !accumulate)
          Widen(outputs[c] + offset, buffer, frames);
        else
          std::fill_n(buffer, frames, 0.0);
      }
      mOutputPtrs[c] = buffer;
    }

    ProcessBlock(mInputPtrs.data(), mOutputPtrs.data(), frames);

    // Main outputs last: a host buffer given for a main and another channel ends with the main value.
    for (size_t c = mOutputPtrs.size(); c-- > 0;)
    {
      // The count drops before the body runs, so two outputs are visited as 1 and then 0, and a
      // plug-in without outputs skips the loop.
      float* host = outputs && outputs[c] ? outputs[c] + offset : nullptr;
      if (!host)
        continue;
      const double* buffer = mOutputPtrs[c];
      if (accumulate)
      {
        for (int i = 0; i < frames; ++i)
          host[i] += static_cast<float>(buffer[i]);
      }
      else
      {
        for (int i = 0; i < frames; ++i)
          host[i] = static_cast<float>(buffer[i]);
      }
    }
  }
}

} // namespace iplug
