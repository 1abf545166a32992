#pragma once
// Two-channel circular delay line: each Process2 returns the pair stored mDelayLength calls ago and
// stores the new pair in its place. Samples are copied bit for bit.
//
// A line without storage (never set up, or set up with a delay below 1) returns silence from Process2
// and stores nothing.

#include <vector>

class FIRDelayComp2
{
public:
  // Sizes both channels to exactly samples elements, all zero, and restarts at the first element. A
  // smaller delay keeps the storage already held.
  void SetUpDelay(int samples);
  // Zeroes the stored history and restarts at the first element; allocates nothing.
  void ClearAudioBuffers();
  void Process2(float left, float right, float& delayedLeft, float& delayedRight);
  // Process2 for count pairs in a row. The outputs must not overlap the inputs.
  void ProcessRun(const float* left, const float* right, float* delayedLeft, float* delayedRight, int count);

private:
  std::vector<float> mDelayBufferL;
  std::vector<float> mDelayBufferR;
  int mDelayLength = 10;
  int mDelayIndex = 0;
};
