#pragma once
// The real FFT behind audiofft::AudioFFT, on our own copy of FFTW3 in double precision.
//
// Plans never depend on timing, so every process computes the same results: the first Init of a process
// imports the wisdom built into the library (made by tools/wisdom for the engine's sizes), and each plan
// is taken from it with FFTW_WISDOM_ONLY; where FFTW refuses that wisdom (another version, or a
// processor with another set of solvers, one without AVX say) or holds none for the size, the plan is
// FFTW_ESTIMATE's.

#include <fftw3.h>

#include <cstddef>
#include <memory>

namespace audiofft
{

class FftwRealFFT
{
public:
  // How every plan of the process is made.
  enum class Planning
  {
    kBuiltInWisdom, // the default, as described above
    kEstimate,      // FFTW_ESTIMATE alone, the built-in wisdom never imported: as where it is refused
    kPatient,       // FFTW_PATIENT, timed on this machine: for the wisdom's generator only
  };
  // Takes effect only before the process's first Init; returns whether it did.
  static bool SetPlanning(Planning planning);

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

  // Both plans came from the built-in wisdom.
  bool PlannedFromWisdom() const { return mFromWisdom; }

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
  bool mFromWisdom = false;
};

} // namespace audiofft
