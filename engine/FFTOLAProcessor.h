#pragma once
// Short-time Fourier centre extractor. Each Process2 call takes one stereo pair and returns one sample of
// the centre (what both channels hold in common) exactly L = N/2 calls later, N being the FFT size.
//
// Both channels are written into two interleaved frames of L samples (A and B) that complete alternately
// every H = N/4 calls. A completed frame is windowed (square-root periodic Hann), zero-padded to N and
// transformed; bin by bin the left and right spectra are combined by the centre law into the left
// arrays, transformed back, windowed again and overlap-added with the previous frame's tail.
//
// Process2 allocates nothing; all the work of a frame falls into the call that completes it.

#include "AudioFFT.h"

#include <vector>

class FFTOLAProcessor
{
public:
  // Usable at once: N = 1024, latency 512, all audio state zero.
  FFTOLAProcessor();
  ~FFTOLAProcessor() = default;
  FFTOLAProcessor(const FFTOLAProcessor&) = delete;
  FFTOLAProcessor& operator=(const FFTOLAProcessor&) = delete;

  // fftSize must be a power of two of at least 4. The sample rate enters no computation. May allocate.
  void SetUpProcessor(int fftSize, float sampleRate);
  // Zeroes all audio state and restarts both frames; allocates nothing.
  void ClearAudioBuffers();
  // L: the delay between an input pair and the centre sample it produces.
  int GetLatency() const;
  // linear selects the "Linear" law, otherwise "Power"; it acts on the next frame that completes.
  void Process2(float left, float right, float& centre, float& centreCopy, bool linear);
  // Process2 for the next pairs in a row, at most count of them and up to and including the one that
  // completes the next frame: returns how many it took (1 to H; 0 when count is below 1). The same
  // results as that many Process2 calls. linear acts only if the last pair taken completes a frame: it
  // is the flag for that pair.
  int ProcessToFrame(const float* left, const float* right, float* centre, int count, bool linear);

private:
  void ComputeWindow();
  void CompleteFrame(std::vector<float>& leftFrame, std::vector<float>& rightFrame, bool linear);

  std::vector<float> mLeftFrameA;
  std::vector<float> mLeftFrameB;
  std::vector<float> mLeftRe;
  std::vector<float> mLeftIm;
  std::vector<float> mRightFrameA;
  std::vector<float> mRightFrameB;
  std::vector<float> mRightRe;
  std::vector<float> mRightIm;
  std::vector<float> mOutputFrame;
  std::vector<float> mOverlap;
  std::vector<float> mWindow;
  int mPosA = 0;
  int mPosB = 0;
  int mFFTSize = 0;
  int mNumBins = 0;
  int mFrameSize = 0;
  int mHopSize = 0;
  int mLastIndex = 0;
  // Last, so that it is released before the buffers.
  audiofft::AudioFFT mFFT;
};
