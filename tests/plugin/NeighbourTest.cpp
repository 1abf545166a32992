// Ambrelune beside another FFTW user in the same process, as in a host that loads other plug-ins: this
// program calls the system's FFTW itself, the way a neighbour would.

#include <fftw3.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "PluginTestSupport.h"

using namespace plugintest;

namespace
{

constexpr float kRates[] = {44100.f, 96000.f, 192000.f};
constexpr int kBlock = 512;

// Every output of a render of seeded noise, bit for bit: ten seconds at the given rate.
std::vector<float> RenderNoise(float rate)
{
  auto plug = LoadReady(rate);
  if (!plug)
    return {};
  Buffers<float> buffers(kBlock);
  std::mt19937 generator(1234);
  std::uniform_real_distribution<float> noise(-1.f, 1.f);
  std::vector<float> rendered;
  for (int done = 0; done < static_cast<int>(10 * rate); done += kBlock)
  {
    for (auto& channel : buffers.in)
      for (float& s : channel)
        s = noise(generator);
    plug->ProcessReplacing(buffers.inPtrs.data(), buffers.outPtrs.data(), kBlock);
    for (const auto& channel : buffers.out)
      rendered.insert(rendered.end(), channel.begin(), channel.end());
  }
  plug->Close();
  return rendered;
}

// The plan's description; the plan is destroyed unless keep.
std::string PlanText(fftw_plan plan, bool keep = false)
{
  char* text = fftw_sprint_plan(plan);
  std::string copy = text;
  free(text);
  if (!keep)
    fftw_destroy_plan(plan);
  return copy;
}

// A neighbour's measured r2c and c2r plans of n points, held for the object's lifetime; measured again
// (a few times at most) until both differ from what the estimate gives, so that they could matter.
class NeighbourPlans
{
public:
  explicit NeighbourPlans(int n)
  : mSamples(fftw_alloc_real(static_cast<size_t>(n)))
  , mBins(fftw_alloc_complex(static_cast<size_t>(n / 2 + 1)))
  {
    for (int attempt = 0; attempt < 5 && !(mForward && mInverse); ++attempt)
    {
      DestroyPlans();
      fftw_forget_wisdom();
      const std::string forward = PlanText(fftw_plan_dft_r2c_1d(n, mSamples, mBins, FFTW_ESTIMATE));
      const std::string inverse = PlanText(fftw_plan_dft_c2r_1d(n, mBins, mSamples, FFTW_ESTIMATE));
      mForward = fftw_plan_dft_r2c_1d(n, mSamples, mBins, FFTW_MEASURE);
      mInverse = fftw_plan_dft_c2r_1d(n, mBins, mSamples, FFTW_MEASURE);
      if (PlanText(mForward, true) == forward || PlanText(mInverse, true) == inverse)
        DestroyPlans();
    }
    EXPECT_TRUE(mForward && mInverse) << "the measured plans equal the estimated ones";
  }

  ~NeighbourPlans()
  {
    DestroyPlans();
    fftw_free(mBins);
    fftw_free(mSamples);
  }

  NeighbourPlans(const NeighbourPlans&) = delete;
  NeighbourPlans& operator=(const NeighbourPlans&) = delete;

private:
  void DestroyPlans()
  {
    for (fftw_plan* plan : {&mForward, &mInverse})
    {
      if (*plan)
        fftw_destroy_plan(*plan);
      *plan = nullptr;
    }
  }

  double* mSamples;
  fftw_complex* mBins;
  fftw_plan mForward = nullptr;
  fftw_plan mInverse = nullptr;
};

bool BitIdentical(const std::vector<float>& a, const std::vector<float>& b)
{
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

} // namespace

// FFTW hands a request the best plan it already holds for the same problem; a neighbour's measured
// plans must not reach ours, or our output would depend on what else the host loaded.
TEST(PluginNeighbour, MeasuredPlansOfANeighbourLeaveTheOutputBitsAlone)
{
  for (float rate : kRates)
  {
    SCOPED_TRACE(rate);
    const std::vector<float> alone = RenderNoise(rate);
    ASSERT_FALSE(alone.empty());
    const NeighbourPlans neighbour(rate > 96000.f ? 32768 : rate > 48000.f ? 16384 : 8192);
    EXPECT_TRUE(BitIdentical(RenderNoise(rate), alone));
  }
}
