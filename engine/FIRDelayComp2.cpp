#include "FIRDelayComp2.h"

#include <algorithm>

void FIRDelayComp2::SetUpDelay(int samples)
{
  mDelayLength = samples;
  mDelayIndex = 0;
  const size_t size = samples > 0 ? static_cast<size_t>(samples) : 0;
  mDelayBufferL.resize(size, 0.0f);
  mDelayBufferR.resize(size, 0.0f);
  ClearAudioBuffers();
}

void FIRDelayComp2::ClearAudioBuffers()
{
  // Set up, the arrays hold exactly mDelayLength elements (none for a delay below 1); before, none.
  std::fill(mDelayBufferL.begin(), mDelayBufferL.end(), 0.0f);
  std::fill(mDelayBufferR.begin(), mDelayBufferR.end(), 0.0f);
  mDelayIndex = 0;
}

void FIRDelayComp2::Process2(float left, float right, float& delayedLeft, float& delayedRight)
{
  if (mDelayBufferL.empty())
  {
    delayedLeft = 0.0f;
    delayedRight = 0.0f;
    return;
  }
  const int i = mDelayIndex;
  delayedLeft = mDelayBufferL[i];
  delayedRight = mDelayBufferR[i];
  mDelayBufferL[i] = left;
  mDelayBufferR[i] = right;
  mDelayIndex = i + 1 < mDelayLength ? i + 1 : 0;
}
