#include "FftwRealFFT.h"

#include "SampleConversion.h"

#include <mutex>
#include <new>

namespace audiofft
{

namespace
{
// FFTW's planner (plan creation and destruction) is not thread-safe; its execute calls are. The copy of
// FFTW linked here is ours alone, so this lock, held by every instance in the process, is all it takes.
std::mutex& PlannerMutex()
{
  static std::mutex mutex;
  return mutex;
}

template <typename T>
T* AllocateOrThrow(size_t count)
{
  auto* p = static_cast<T*>(fftw_malloc(sizeof(T) * count));
  if (!p)
    throw std::bad_alloc();
  return p;
}
} // namespace

FftwRealFFT::~FftwRealFFT() { DestroyPlans(); }

void FftwRealFFT::DestroyPlans()
{
  std::lock_guard<std::mutex> lock(PlannerMutex());
  if (mForwardPlan)
    fftw_destroy_plan(mForwardPlan);
  if (mInversePlan)
    fftw_destroy_plan(mInversePlan);
  mForwardPlan = nullptr;
  mInversePlan = nullptr;
}

void FftwRealFFT::Init(size_t size)
{
  if (size == mSize)
    return;

  const size_t numBins = size / 2 + 1;
  RealBuffer samples(AllocateOrThrow<double>(size));
  ComplexBuffer bins(AllocateOrThrow<fftw_complex>(numBins));

  // FFTW_ESTIMATE: plans do not depend on timing, so every run computes the same results.
  fftw_plan forward = nullptr;
  fftw_plan inverse = nullptr;
  {
    std::lock_guard<std::mutex> lock(PlannerMutex());
    const int n = static_cast<int>(size);
    forward = fftw_plan_dft_r2c_1d(n, samples.get(), bins.get(), FFTW_ESTIMATE);
    inverse = fftw_plan_dft_c2r_1d(n, bins.get(), samples.get(), FFTW_ESTIMATE);
    if (!forward || !inverse)
    {
      if (forward)
        fftw_destroy_plan(forward);
      if (inverse)
        fftw_destroy_plan(inverse);
      throw std::bad_alloc();
    }
  }

  DestroyPlans();
  mSamples = std::move(samples);
  mBins = std::move(bins);
  mForwardPlan = forward;
  mInversePlan = inverse;
  mSize = size;
}

void FftwRealFFT::Forward(const float* data, float* re, float* im)
{
  if (mSize == 0)
    return;
  WidenSamples(data, mSamples.get(), mSize);
  fftw_execute_dft_r2c(mForwardPlan, mSamples.get(), mBins.get());

  const size_t numBins = mSize / 2 + 1;
  SplitBins(mBins.get(), re, im, numBins);
  im[0] = 0.0f;
  im[numBins - 1] = 0.0f;
}

void FftwRealFFT::Inverse(float* data, const float* re, const float* im)
{
  if (mSize == 0)
    return;
  fftw_complex* bins = mBins.get();
  const size_t numBins = mSize / 2 + 1;
  JoinBins(re, im, bins, numBins);
  bins[0][1] = 0.0;
  bins[numBins - 1][1] = 0.0;
  // The complex-to-real transform overwrites its input, which is our own buffer.
  fftw_execute_dft_c2r(mInversePlan, bins, mSamples.get());

  NarrowScaledSamples(mSamples.get(), 1.0 / static_cast<double>(mSize), data, mSize);
}

} // namespace audiofft
