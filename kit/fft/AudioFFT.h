#pragma once
// Real FFT of a power-of-two length N on single-precision samples.
//
// fft:  N samples -> N/2+1 bins as separate real and imaginary arrays, unscaled; the imaginary parts of
//       bins 0 and N/2 are written as 0. The input is left unchanged.
// ifft: N/2+1 bins (imaginary parts of bins 0 and N/2 ignored, the rest taken as the non-negative half of
//       a Hermitian spectrum) -> N samples, scaled by 1/N, so that ifft(fft(x)) = x. The bins are left
//       unchanged.
// Both work in double precision and round their results to single precision. Only init allocates; one
// object is used by one thread at a time.

#include <cstddef>
#include <memory>

namespace audiofft
{

class FftwRealFFT;

class AudioFFT
{
public:
  AudioFFT();
  ~AudioFFT();
  AudioFFT(const AudioFFT&) = delete;
  AudioFFT& operator=(const AudioFFT&) = delete;

  // Prepares the transforms of length size; the size already set does nothing.
  void init(size_t size);
  void fft(const float* data, float* re, float* im);
  void ifft(float* data, const float* re, const float* im);

private:
  std::unique_ptr<FftwRealFFT> mImpl;
};

} // namespace audiofft
