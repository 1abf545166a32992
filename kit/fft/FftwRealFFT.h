#pragma once
// The real FFT behind audiofft::AudioFFT, on our own copy of FFTW3 in double precision.

#include <fftw3.h>

#include <cstddef>
#include <memory>

namespace audiofft
{

class FftwRealFFT
{
public:
  FftwRealFFT() = default;
  ~FftwRealFFT();
  FftwRealFFT(const FftwRealFFT&) = delete;
  FftwRealFFT& operator=(const FftwRealFFT&) = delete;

  // Makes buffers and plans for length size (at least 1) under our planner lock. Throws
  // std::bad_alloc if they cannot be made; the object then keeps its previous size.
  void Init(size_t size);
  // See AudioFFT. Before the first Init they do nothing.
  void Forward(const float* data, float* re, float* im);
  void Inverse(float* data, const float* re, const float* im);

private:
  struct FftwFree
  {
    void operator()(void* p) const { fftw_free(p); }
  };
  using RealBuffer = std::unique_ptr<double[], FftwFree>;
  using ComplexBuffer = std::unique_ptr<fftw_complex[], FftwFree>;

  void DestroyPlans();

  size_t mSize = 0;
  RealBuffer mSamples;
  ComplexBuffer mBins;
  fftw_plan mForwardPlan = nullptr;
  fftw_plan mInversePlan = nullptr;
};

} // namespace audiofft
