// The audio path allocates nothing: Process2 and ClearAudioBuffers of the engine and the delay line, the
// transforms, and set-ups that keep or shrink the storage.
#include "AllocationCounter.h"
#include "AudioFFT.h"
#include "FFTOLAProcessor.h"
#include "FIRDelayComp2.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

TEST(EngineAllocationTest, ProcessingAndClearingAllocateNothing)
{
  FFTOLAProcessor engine;
  engine.SetUpProcessor(8192, 48000.0f);
  FIRDelayComp2 line;
  line.SetUpDelay(4096);

  vsthost::AllocationCounter counter;
  counter.Start();
  float centre = 0.0f, copy = 0.0f, dryL = 0.0f, dryR = 0.0f, sum = 0.0f;
  // Several frame completions under both laws, a clear in between.
  for (int t = 0; t < 5 * 8192; ++t)
  {
    if (t == 20000)
    {
      engine.ClearAudioBuffers();
      line.ClearAudioBuffers();
    }
    const float x = static_cast<float>(t % 97) / 97.0f - 0.5f;
    line.Process2(x, 0.5f * x, dryL, dryR);
    engine.Process2(x, 0.5f * x, centre, copy, (t / 3000) % 2 == 0);
    sum += centre + dryL + dryR;
  }
  EXPECT_EQ(counter.Stop(), 0);
  EXPECT_NE(sum, 0.0f);
}

TEST(EngineAllocationTest, TransformsAndSameSizeInitAllocateNothing)
{
  audiofft::AudioFFT fft;
  fft.init(16384);
  std::vector<float> data(16384, 0.25f), re(8193), im(8193);

  vsthost::AllocationCounter counter;
  counter.Start();
  fft.init(16384);
  fft.fft(data.data(), re.data(), im.data());
  fft.ifft(data.data(), re.data(), im.data());
  EXPECT_EQ(counter.Stop(), 0);
}

// A reset at the size already in use, or a smaller delay, keeps the storage it has.
TEST(EngineAllocationTest, SetUpsThatKeepOrShrinkStorageAllocateNothing)
{
  FFTOLAProcessor engine;
  engine.SetUpProcessor(16384, 88200.0f);
  FIRDelayComp2 line;
  line.SetUpDelay(8192);

  vsthost::AllocationCounter counter;
  counter.Start();
  engine.SetUpProcessor(16384, 96000.0f);
  line.SetUpDelay(8192);
  line.SetUpDelay(4096);
  EXPECT_EQ(counter.Stop(), 0);
}

} // namespace
