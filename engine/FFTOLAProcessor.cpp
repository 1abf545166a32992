#include "FFTOLAProcessor.h"

#include "CentreLaw.h"

#include <algorithm>
#include <cmath>

namespace
{
void Zero(std::vector<float>& v) { std::fill(v.begin(), v.end(), 0.0f); }

void MultiplyInPlace(float* __restrict data, const float* __restrict window, int count)
{
  for (int j = 0; j < count; ++j)
    data[j] *= window[j];
}

void AddInto(float* __restrict sum, const float* __restrict a, const float* __restrict b, int count)
{
  for (int j = 0; j < count; ++j)
    sum[j] = a[j] + b[j];
}
} // namespace

FFTOLAProcessor::FFTOLAProcessor() { SetUpProcessor(1024, 44100.0f); }

void FFTOLAProcessor::SetUpProcessor(int fftSize, float /*sampleRate*/)
{
  mFFTSize = fftSize;
  mNumBins = fftSize / 2 + 1;
  mFrameSize = fftSize / 2;
  mHopSize = fftSize / 4;
  mLastIndex = fftSize / 2 - 1;

  mFFT.init(static_cast<size_t>(fftSize));

  const size_t n = static_cast<size_t>(mFFTSize);
  const size_t b = static_cast<size_t>(mNumBins);
  for (auto* v : {&mWindow, &mLeftFrameA, &mLeftFrameB, &mRightFrameA, &mRightFrameB, &mOutputFrame})
    v->resize(n, 0.0f);
  for (auto* v : {&mLeftRe, &mLeftIm, &mRightRe, &mRightIm})
    v->resize(b, 0.0f);
  mOverlap.resize(static_cast<size_t>(mFrameSize), 0.0f);

  ClearAudioBuffers();
  ComputeWindow();
}

void FFTOLAProcessor::ClearAudioBuffers()
{
  for (auto* v : {&mLeftFrameA, &mLeftFrameB, &mRightFrameA, &mRightFrameB, &mOutputFrame, &mLeftRe, &mLeftIm,
                  &mRightRe, &mRightIm, &mOverlap})
    Zero(*v);
  mPosA = 0;
  mPosB = 0;
}

void FFTOLAProcessor::ComputeWindow()
{
  // sqrt(0.5 - 0.5 cos(2 pi j / L)) = sin(pi j / L): squared, two frames a hop apart sum to one.
  for (int j = 0; j < mFrameSize; ++j)
  {
    const double x = (j * 6.283185307179586) / mFrameSize;
    const float v = static_cast<float>(0.5 - 0.5 * std::cos(x));
    mWindow[static_cast<size_t>(j)] = std::sqrt(v);
  }
}

int FFTOLAProcessor::GetLatency() const { return mFrameSize; }

void FFTOLAProcessor::Process2(float left, float right, float& centre, float& centreCopy, bool linear)
{
  // L and H are powers of two, so the reductions mod L and mod H are masks (L - 1 is mLastIndex).
  mPosA = mPosA & mLastIndex;
  mPosB = (mPosA + mHopSize) & mLastIndex;

  // The output never depends on this call's input.
  const int k = mPosA & (mHopSize - 1);
  const float y = mOutputFrame[static_cast<size_t>(k)] + mOverlap[static_cast<size_t>(k)];
  centre = y;
  centreCopy = y;

  mLeftFrameA[static_cast<size_t>(mPosA)] = left;
  mLeftFrameB[static_cast<size_t>(mPosB)] = left;
  mRightFrameA[static_cast<size_t>(mPosA)] = right;
  mRightFrameB[static_cast<size_t>(mPosB)] = right;

  // Frame A completes when mPosA is L - 1, frame B when mPosA is H - 1: never both in one call.
  if (mPosA == mLastIndex)
    CompleteFrame(mLeftFrameA, mRightFrameA, linear);
  else if (mPosB == mLastIndex)
    CompleteFrame(mLeftFrameB, mRightFrameB, linear);

  ++mPosA;
}

int FFTOLAProcessor::ProcessToFrame(const float* left, const float* right, float* centre, int count, bool linear)
{
  // The run stays inside one hop: positions, output index and frame B's position all advance by one
  // without wrapping, and the hop's last pair completes frame A (mPosA = L - 1) or B (mPosA = H - 1).
  if (count < 1)
    return 0;
  const int posA = mPosA & mLastIndex;
  const int posB = (posA + mHopSize) & mLastIndex;
  const int k = posA & (mHopSize - 1);
  const int run = std::min(count, mHopSize - k);

  // Every output is read before the frame that the run may complete replaces the output frame.
  AddInto(centre, mOutputFrame.data() + k, mOverlap.data() + k, run);
  std::copy_n(left, run, mLeftFrameA.begin() + posA);
  std::copy_n(left, run, mLeftFrameB.begin() + posB);
  std::copy_n(right, run, mRightFrameA.begin() + posA);
  std::copy_n(right, run, mRightFrameB.begin() + posB);

  const int last = posA + run - 1;
  if (last == mLastIndex)
    CompleteFrame(mLeftFrameA, mRightFrameA, linear);
  else if (last == mHopSize - 1)
    CompleteFrame(mLeftFrameB, mRightFrameB, linear);

  mPosA = posA + run;
  return run;
}

void FFTOLAProcessor::CompleteFrame(std::vector<float>& leftFrame, std::vector<float>& rightFrame, bool linear)
{
  const float* window = mWindow.data();
  MultiplyInPlace(leftFrame.data(), window, mFrameSize);
  MultiplyInPlace(rightFrame.data(), window, mFrameSize);
  mFFT.fft(leftFrame.data(), mLeftRe.data(), mLeftIm.data());
  mFFT.fft(rightFrame.data(), mRightRe.data(), mRightIm.data());

  // The previous output frame's tail, saved before the frame is replaced.
  std::copy_n(mOutputFrame.begin() + mHopSize, mHopSize, mOverlap.begin());

  ApplyCentreLaw(mLeftRe.data(), mRightRe.data(), mNumBins, linear);
  ApplyCentreLaw(mLeftIm.data(), mRightIm.data(), mNumBins, linear);

  mFFT.ifft(mOutputFrame.data(), mLeftRe.data(), mLeftIm.data());
  // Entries L to N-1 fall on the zero padding and are never read.
  MultiplyInPlace(mOutputFrame.data(), window, mFrameSize);
}
