/*
 * Both channels share one index: the slot under it is read, then overwritten, and the index moves
 * on, wrapping at the delay length. Process2 and ProcessRun leave the same state behind, so calls
 * to them can be mixed on one stream. Storage is sized only in SetUpDelay; the processing calls
 * just copy.
 */
#include "FIRDelayComp2.h"

#include <algorithm>

void FIRDelayComp2::SetUpDelay(int samples)
{
  mDelayLength = samples;
  mDelayIndex = 0;
  const size_t size = samples > 0 ? static_cast<size_t>(samples) : 0;
  // resize writes zeros only into elements it adds, so the clear below is what silences those kept
  // from an earlier setup.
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
  // With a delay of 3 the index runs 0, 1, 2, 0, so a pair stored on call 0 returns on call 3.
  mDelayIndex = i + 1 < mDelayLength ? i + 1 : 0;
}

void FIRDelayComp2::ProcessRun(const float* left, const float* right, float* delayedLeft, float* delayedRight,
                               int count)
{
  if (count < 1)
    return;
  if (mDelayBufferL.empty())
  {
    std::fill_n(delayedLeft, count, 0.0f);
    std::fill_n(delayedRight, count, 0.0f);
    return;
  }
  // In pieces that end where the index wraps.
  for (int done = 0; done < count;)
  {
    const int i = mDelayIndex;
    // Delay 5, index 3, count 9: pieces of 2, 5 and 2, leaving the index at 2.
    const int piece = std::min(count - done, mDelayLength - i);
    float* storedL = mDelayBufferL.data() + i;
    float* storedR = mDelayBufferR.data() + i;
    // Old samples must leave before the new ones replace them in the same slots.
    std::copy_n(storedL, piece, delayedLeft + done);
    std::copy_n(storedR, piece, delayedRight + done);
    std::copy_n(left + done, piece, storedL);
    std::copy_n(right + done, piece, storedR);
    done += piece;
    mDelayIndex = i + piece < mDelayLength ? i + piece : 0;
  }
}
