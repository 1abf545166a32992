// The audio path and the host's parameter changes allocate nothing: counted around the calls.

#include "AllocationCounter.h"
#include "PluginTestSupport.h"

using namespace plugintest;

// Loading, buffers and input are finished before counting starts, so the count covers just
// parameter changes and the three process calls in single and double precision.
TEST(PluginAllocation, ProcessCallsAndHostParameterChangesAllocateNothing)
{
  for (float rate : {44100.f, 192000.f})
  {
    SCOPED_TRACE(rate);
    auto plug = LoadReady(rate);
    ASSERT_TRUE(plug);
    constexpr int kFrames = 2048; // longer than the block size: processed in pieces
    Buffers<float> single(kFrames);
    Buffers<double> twice(kFrames);
    // Sawtooths with periods of 97 and 89 samples keep the channels different; the left one runs
    // from -0.75 to 0.75.
    for (int i = 0; i < kFrames; ++i)
    {
      single.in[0][static_cast<size_t>(i)] = static_cast<float>((i % 97) - 48) / 64.f;
      single.in[1][static_cast<size_t>(i)] = static_cast<float>((i % 89) - 44) / 64.f;
      twice.in[0][static_cast<size_t>(i)] = single.in[1][static_cast<size_t>(i)];
      twice.in[1][static_cast<size_t>(i)] = single.in[0][static_cast<size_t>(i)];
    }
    Buffers<double> sparse(kFrames);
    // One missing output pointer takes the process call through that case as well.
    sparse.outPtrs[3] = nullptr;
    // Earlier host calls are dropped, so an automate call found at the end came from the loop.
    plug->ClearCalls();

    vsthost::AllocationCounter counter;
    counter.Start();
    for (int block = 0; block < 48; ++block)
    {
      // Values run from 0 to 1 in tenths. Parameter 0 gets 0, 0.7, 0.3 in the first blocks, so
      // each block changes every parameter.
      for (int p = 0; p < kNumParams; ++p)
        plug->SetParameter(p, static_cast<float>((block * 7 + p * 3) % 11) / 10.f);
      plug->ProcessReplacing(single.inPtrs.data(), single.outPtrs.data(), kFrames);
      plug->ProcessDoubleReplacing(twice.inPtrs.data(), twice.outPtrs.data(), kFrames);
      plug->ProcessAccumulating(single.inPtrs.data(), single.outPtrs.data(), kFrames);
      plug->ProcessDoubleReplacing(sparse.inPtrs.data(), sparse.outPtrs.data(), kFrames);
    }
    // Counting stops before the checks, whose own allocations would otherwise be included.
    const int64_t allocations = counter.Stop();
    EXPECT_EQ(allocations, 0);
    // The changes went through, "Power Mono" included.
    EXPECT_FALSE(plug->CallsWith(vst::HostOp::kAutomate).empty());
  }
}
