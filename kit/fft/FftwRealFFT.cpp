#include "FftwRealFFT.h"

#include "FftwWisdom.h"
#include "SampleConversion.h"

#include <mutex>
#include <new>

namespace audiofft
{

namespace
{
// FFTW's planner (wisdom, plan creation and destruction) is not thread-safe; its execute calls are. The
// copy of FFTW linked here is ours alone, so this lock, held by every instance in the process, is all
// it takes. It also guards the planning state below.
std::mutex& PlannerMutex()
{
  static std::mutex mutex;
  return mutex;
}

struct PlanningState
{
  FftwRealFFT::Planning planning = FftwRealFFT::Planning::kBuiltInWisdom;
  bool started = false;
  bool wisdomImported = false;
};

PlanningState& State()
{
  static PlanningState state;
  return state;
}

// The first Init of the process imports the built-in wisdom; FFTW refuses it whole or takes it whole.
void StartPlanning(PlanningState& state)
{
  if (state.started)
    return;
  state.started = true;
  if (state.planning == FftwRealFFT::Planning::kBuiltInWisdom)
    state.wisdomImported = fftw_import_wisdom_from_string(kFftwWisdom) != 0;
}

// The forward transform keeps its input (FFTW_PRESERVE_INPUT, its default), the inverse may overwrite it
// (FFTW_DESTROY_INPUT, its default); both out of place, on FFTW's aligned buffers. Every plan, the wisdom
// generator's too, is made here, so that the wisdom answers these very problems.
fftw_plan PlanForward(int n, double* samples, fftw_complex* bins, unsigned flags)
{
  return fftw_plan_dft_r2c_1d(n, samples, bins, flags);
}

fftw_plan PlanInverse(int n, fftw_complex* bins, double* samples, unsigned flags)
{
  return fftw_plan_dft_c2r_1d(n, bins, samples, flags);
}

void DestroyPlan(fftw_plan& plan)
{
  if (plan)
    fftw_destroy_plan(plan);
  plan = nullptr;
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

bool FftwRealFFT::SetPlanning(Planning planning)
{
  std::lock_guard<std::mutex> lock(PlannerMutex());
  PlanningState& state = State();
  if (state.started)
    return false;
  state.planning = planning;
  return true;
}

FftwRealFFT::~FftwRealFFT() { DestroyPlans(); }

void FftwRealFFT::DestroyPlans()
{
  std::lock_guard<std::mutex> lock(PlannerMutex());
  DestroyPlan(mForwardPlan);
  DestroyPlan(mInversePlan);
}

void FftwRealFFT::Init(size_t size)
{
  if (size == mSize)
    return;

  const size_t numBins = size / 2 + 1;
  RealBuffer samples(AllocateOrThrow<double>(size));
  ComplexBuffer bins(AllocateOrThrow<fftw_complex>(numBins));

  // Neither the wisdom nor FFTW_ESTIMATE times anything, so every run computes the same results.
  fftw_plan forward = nullptr;
  fftw_plan inverse = nullptr;
  bool fromWisdom = false;
  {
    std::lock_guard<std::mutex> lock(PlannerMutex());
    PlanningState& state = State();
    StartPlanning(state);
    const int n = static_cast<int>(size);
    double* s = samples.get();
    fftw_complex* b = bins.get();
    if (state.planning == Planning::kPatient)
    {
      forward = PlanForward(n, s, b, FFTW_PATIENT);
      inverse = PlanInverse(n, b, s, FFTW_PATIENT);
    }
    else
    {
      if (state.wisdomImported)
      {
        forward = PlanForward(n, s, b, FFTW_PATIENT | FFTW_WISDOM_ONLY);
        inverse = PlanInverse(n, b, s, FFTW_PATIENT | FFTW_WISDOM_ONLY);
      }
      fromWisdom = forward && inverse;
      if (!forward)
        forward = PlanForward(n, s, b, FFTW_ESTIMATE);
      if (!inverse)
        inverse = PlanInverse(n, b, s, FFTW_ESTIMATE);
    }
    if (!forward || !inverse)
    {
      DestroyPlan(forward);
      DestroyPlan(inverse);
      throw std::bad_alloc();
    }
  }

  DestroyPlans();
  mSamples = std::move(samples);
  mBins = std::move(bins);
  mForwardPlan = forward;
  mInversePlan = inverse;
  mFromWisdom = fromWisdom;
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
