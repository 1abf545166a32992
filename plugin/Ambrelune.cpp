#include "Ambrelune.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

#include "AmbreluneEditor.h"
#include "BlockKernels.h"
#include "DenormalFlush.h"
#include "IGraphics.h"

namespace
{

constexpr auto kRelaxed = std::memory_order_relaxed;

iplug::Config MakeConfig()
{
  iplug::Config config;
  config.nParams = kNumParams;
  config.nPresets = 1;
  config.channelIOStr = "2-2 2-2.2.2";
  config.pluginName = "Ambrelune";
  config.productName = "Ambrelune";
  config.mfrName = "Quillmere";
  config.vendorVersion = 0x00010404;
  config.uniqueID = vst::FourCC("Ablu");
  config.mfrID = vst::FourCC("Qlmr");
  config.latency = 0;
  config.plugDoesMidiIn = false;
  config.plugDoesMidiOut = false;
  config.plugDoesMPE = false;
  config.plugDoesChunks = false;
  config.plugType = 0;
  config.plugHasUI = true;
  config.plugWidth = 363;
  config.plugHeight = 231;
  config.plugMinWidth = 181;
  config.plugMaxWidth = 726;
  config.plugMinHeight = 115;
  config.plugMaxHeight = 462;
  config.plugHostResize = false;
  config.bundleID = "com.Quillmere.vst.Ambrelune";
  return config;
}

// The mix law: x from 0 to 2; the larger of the two gains is 1.
void MixLaw(float x, std::atomic<float>& firstGain, std::atomic<float>& secondGain)
{
  const float a = std::sqrt(x);
  const float b = std::sqrt(2.f - x);
  const float m = a > b ? a : b;
  firstGain.store(a / m, kRelaxed);
  secondGain.store(b / m, kRelaxed);
}

constexpr int kChunkFrames = 64;

inline __m128 IsFinite(__m128 values)
{
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
  return _mm_cmplt_ps(_mm_and_ps(values, magnitude), _mm_set1_ps(INFINITY));
}

// Both envelopes side by side: the centre's in lane 0, the delayed input's in lane 1. Instant attack,
// release by k. An envelope that a non-finite level has made NaN or infinite starts again from 0, or it
// would hold the gate open (or shut) until the next reset: each candidate is tested on its own, the
// level's test off the recursion's path.
__m128 FollowEnvelopes(__m128 envelopes, __m128 levels, __m128 k, __m128 oneMinusK)
{
  const __m128 attack = _mm_cmpgt_ps(levels, envelopes);
  const __m128 release = _mm_add_ps(_mm_mul_ps(envelopes, k), _mm_mul_ps(levels, oneMinusK));
  const __m128 attacked = _mm_and_ps(attack, _mm_and_ps(levels, IsFinite(levels)));
  const __m128 released = _mm_and_ps(_mm_andnot_ps(attack, release), IsFinite(release));
  return _mm_or_ps(attacked, released);
}

// Lane 0: the centre, or 0 when the centre's envelope is above the delayed input's.
__m128 Gate(__m128 center, __m128 envelopes)
{
  const __m128 input = _mm_shuffle_ps(envelopes, envelopes, _MM_SHUFFLE(1, 1, 1, 1));
  return _mm_andnot_ps(_mm_cmpgt_ps(envelopes, input), center);
}

// The output cursors of one block. Under a host recognised by "live" the Mid and Side cursors take the
// main channels, so that only the main values remain there; under "live" and "fruity" Mid and Side
// carry zeros.
class OutputBuses
{
public:
  OutputBuses(double** outputs, iplug::EHost host)
  : mLive(host == iplug::kHostLive)
  , mSilent(mLive || host == iplug::kHostFruity)
  , mMainL(outputs[0])
  , mMainR(outputs[1])
  , mMidL(mLive ? outputs[0] : outputs[2])
  , mMidR(mLive ? outputs[1] : outputs[3])
  , mSideL(mLive ? outputs[0] : outputs[4])
  , mSideR(mLive ? outputs[1] : outputs[5])
  {
  }

  // n samples from start, channel by channel: Mid and Side first, then Main, so that a buffer shared by
  // a main and another channel ends with the main values. Under "live" the Mid and Side cursors are the
  // main channels, whose main values replace the zeros at once: they are not written.
  void Write(int start, int n, const float* center, const float* sideL, const float* sideR, const float* left,
             const float* right) const
  {
    if (!mLive)
      WriteMidAndSide(start, n, center, sideL, sideR);
    ToDouble(left, mMainL + start, n);
    ToDouble(right, mMainR + start, n);
  }

  void WriteSilence(int n) const
  {
    for (double* channel : {mMidL, mMidR, mSideL, mSideR, mMainL, mMainR})
      std::fill_n(channel, n, 0.0);
  }

private:
  void WriteMidAndSide(int start, int n, const float* center, const float* sideL, const float* sideR) const
  {
    if (mSilent)
    {
      for (double* channel : {mMidL, mMidR, mSideL, mSideR})
        std::fill_n(channel + start, n, 0.0);
      return;
    }
    ToDouble(center, mMidL + start, n);
    ToDouble(center, mMidR + start, n);
    ToDouble(sideL, mSideL + start, n);
    ToDouble(sideR, mSideR + start, n);
  }

  const bool mLive;
  const bool mSilent;
  double* const mMainL;
  double* const mMainR;
  double* const mMidL;
  double* const mMidR;
  double* const mSideL;
  double* const mSideR;
};

} // namespace

// The signals of one chunk, in single precision.
struct alignas(32) Ambrelune::Chunk
{
  float left[kChunkFrames];
  float right[kChunkFrames];
  float dryL[kChunkFrames];
  float dryR[kChunkFrames];
  float center[kChunkFrames];
  // The gate's levels: |center| and |2 (dryL + dryR)|, each to the power 1/64.
  float centerLevel[kChunkFrames];
  float inputLevel[kChunkFrames];
  // After the gate: center, sideL, sideR, main left, main right.
  float gated[kChunkFrames];
  float sideL[kChunkFrames];
  float sideR[kChunkFrames];
  float mainL[kChunkFrames];
  float mainR[kChunkFrames];
};

Ambrelune::Ambrelune(const iplug::InstanceInfo& info)
: iplug::IPlugVST2(info, MakeConfig())
{
  mBypass.store(false, kRelaxed);
  mSpreadLinear.store(false, kRelaxed);
  mRingSuppress.store(true, kRelaxed);
  mTrimDb.store(0.f, kRelaxed);
  mCenterSideMix.store(50.f, kRelaxed);
  mBalance.store(50.f, kRelaxed);
  mInputEnvelope = 0.f;
  mCenterEnvelope = 0.f;
  mOutputMode.store(kAdjustable, kRelaxed);

  SetChannelLabel(iplug::kInput, 0, "Input-L", false);
  SetChannelLabel(iplug::kInput, 1, "Input-R", false);
  SetChannelLabel(iplug::kOutput, 0, "Main Out-L", false);
  SetChannelLabel(iplug::kOutput, 1, "Main Out-R", false);
  SetChannelLabel(iplug::kOutput, 2, "Mid", false);
  SetChannelLabel(iplug::kOutput, 3, "Mid", false);
  SetChannelLabel(iplug::kOutput, 4, "Side-L", false);
  SetChannelLabel(iplug::kOutput, 5, "Side-R", false);

  using iplug::IParam;
  GetParam(kBypass)->InitEnum("Bypass", mBypass.load(kRelaxed) ? 1 : 0, 2, "", 0, "", "Process", "Bypassed");
  GetParam(kCenterSideMix)->InitDouble("Center/Side Mix", mCenterSideMix.load(kRelaxed), 0., 100., 0.1, "%", 0, "",
                                       IParam::ShapeLinear(), IParam::kUnitCustom, nullptr);
  GetParam(kLeftRightBalance)->InitDouble("Left/Right Balance", mBalance.load(kRelaxed), 0., 100., 0.1, "%R", 0, "",
                                          IParam::ShapeLinear(), IParam::kUnitCustom, nullptr);
  GetParam(kOutputTrim)->InitDouble("Output Trim", mTrimDb.load(kRelaxed), -6., 6., 0.1, "dB", 0, "",
                                    IParam::ShapeLinear(), IParam::kUnitCustom, nullptr);
  GetParam(kOutputMode)->InitEnum("Output Mode", mOutputMode.load(kRelaxed), kNumOutputModes, "", 0, "", "Adjustable",
                                  "Middle/Center", "Stereo Sides", "Left Side", "Right Side", "Power Mono");
  GetParam(kSpread)->InitEnum("Spread", mSpreadLinear.load(kRelaxed) ? 1 : 0, 2, "", 0, "", "Power", "Linear");
  GetParam(kRingSuppress)->InitEnum("RingSuppress", mRingSuppress.load(kRelaxed) ? 1 : 0, 2, "", 0, "", "Out",
                                    "RingSuppress");

  mGraphicsFactory = [this] { return MakeAmbreluneGraphics(*this); };
  mEditorLayout = [this](iplug::igraphics::IGraphics* pGraphics) {
    LayoutAmbreluneEditor(pGraphics);
    mEditorLaidOut.store(true);
  };

  mFFTOLAProcessor = std::make_unique<FFTOLAProcessor>();
  mFIRDelayComp = std::make_unique<FIRDelayComp2>();

  MakeDefaultPreset("Default", 1);
}

Ambrelune::~Ambrelune()
{
  mFFTOLAProcessor.reset();
  mFIRDelayComp.reset();
}

void Ambrelune::GetBusName(iplug::ERoute direction, int busIdx, int, WDL_String& str) const
{
  if (direction != iplug::kOutput)
  {
    str.Set("Input");
    return;
  }
  switch (busIdx)
  {
  case kMainBus: str.Set("Main Out"); break;
  case kMidBus: str.Set("Mid Out"); break;
  case kSideBus: str.Set("Side Out"); break;
  default: break;
  }
}

void Ambrelune::OnReset()
{
  ResetSignalPath();
}

void Ambrelune::OnActivate(bool active)
{
  if (active)
    ResetSignalPath();
}

void Ambrelune::ResetSignalPath()
{
  // Stays false if storage for the new size cannot be had.
  mSignalPathReady.store(false, kRelaxed);

  const float sampleRate = static_cast<float>(GetSampleRate());
  int fftSize = 8192;
  if (sampleRate > 96000.f)
    fftSize = 32768;
  else if (sampleRate > 48000.f)
    fftSize = 16384;

  const float q = 44100.f / sampleRate;
  const float k = powf(0.999f, q);
  mReleaseCoeff = k;
  mOneMinusReleaseCoeff = 1.f - k;

  mFFTOLAProcessor->SetUpProcessor(fftSize, sampleRate);
  const int latency = mFFTOLAProcessor->GetLatency();
  mFIRDelayComp->SetUpDelay(latency);
  mFFTOLAProcessor->ClearAudioBuffers();
  mFIRDelayComp->ClearAudioBuffers();
  mInputEnvelope = 0.f;
  mCenterEnvelope = 0.f;
  mSignalPathReady.store(true, kRelaxed);

  // The host last: it may answer the notice with another reset, which then finds a consistent path and
  // leaves one behind.
  if (GetLatency() != latency)
    SetLatency(latency);
}

void Ambrelune::OnParamChange(int paramIdx)
{
  if (const iplug::IParam* param = GetParam(paramIdx))
  {
    const double value = param->Value();
    switch (paramIdx)
    {
    case kBypass:
      mBypass.store(value != 0.0, kRelaxed);
      break;
    case kCenterSideMix:
      mCenterSideMix.store(static_cast<float>(value), kRelaxed);
      MixLaw(mCenterSideMix.load(kRelaxed) / 50.f, mCenterGain, mSideGain);
      break;
    case kLeftRightBalance:
      mBalance.store(static_cast<float>(value), kRelaxed);
      MixLaw(mBalance.load(kRelaxed) / 50.f, mRightSideGain, mLeftSideGain);
      break;
    case kOutputTrim:
      mTrimDb.store(static_cast<float>(value), kRelaxed);
      mTrimGain.store(std::pow(10.f, mTrimDb.load(kRelaxed) / 20.f), kRelaxed);
      break;
    case kOutputMode:
      mOutputMode.store(static_cast<int32_t>(value), kRelaxed);
      if (mOutputMode.load(kRelaxed) == kPowerMono)
      {
        mSpreadLinear.store(false, kRelaxed);
        SetParameterValue(kSpread, 0.0);
      }
      break;
    case kSpread:
      mSpreadLinear.store(mOutputMode.load(kRelaxed) == kPowerMono ? false : value != 0.0, kRelaxed);
      break;
    case kRingSuppress:
      mRingSuppress.store(value != 0.0, kRelaxed);
      break;
    default:
      break;
    }
  }
  mEditorResyncPending.store(true);
}

void Ambrelune::OnParamChangeUI(int paramIdx, iplug::EParamSource source)
{
  // A recall runs on the host's thread; the resynchronisation it armed re-applies this on the editor thread.
  if (source == iplug::kPresetRecall)
    return;
  iplug::igraphics::IGraphics* ui = GetUI();
  if (!ui || paramIdx != kOutputMode || !mEditorLaidOut.load())
    return;
  const double mode = GetParam(kOutputMode)->Value();
  const bool notAdjustable = mode != 0.0;
  ui->DisableControl(kSpread, false);
  ui->DisableControl(kCenterSideMix, notAdjustable);
  ui->DisableControl(kOutputTrim, notAdjustable);
  ui->DisableControl(kLeftRightBalance, notAdjustable);
  if (mode == static_cast<double>(kPowerMono))
  {
    ui->DisableControl(kOutputTrim, false);
    ui->DisableControl(kSpread, true);
  }
}

void Ambrelune::OnIdle()
{
  if (!GetUI())
    return;
  if (!mEditorResyncPending.exchange(false))
    return;
  for (int i = 0; i < NParams(); ++i)
    SendParameterValueFromDelegate(i, GetParam(i)->GetNormalized(), true);
}

bool Ambrelune::LinearLaw() const
{
  return mSpreadLinear.load(kRelaxed) && mOutputMode.load(kRelaxed) != kPowerMono;
}

inline void Ambrelune::MixMainPair(float center, float sideL, float sideR, float& left, float& right) const
{
  const int32_t mode = mOutputMode.load(kRelaxed);
  // The default mode first, without the switch's jump.
  if (mode == kAdjustable)
  {
    const float trim = mTrimGain.load(kRelaxed);
    const float sideGain = mSideGain.load(kRelaxed);
    const float centerPart = mCenterGain.load(kRelaxed) * center;
    left = trim * ((sideGain * mLeftSideGain.load(kRelaxed)) * sideL + centerPart);
    right = trim * ((sideGain * mRightSideGain.load(kRelaxed)) * sideR + centerPart);
    return;
  }
  switch (mode)
  {
  case kMiddleCenter:
    left = center;
    right = center;
    break;
  case kStereoSides:
    left = sideL;
    right = sideR;
    break;
  case kLeftSide:
    left = sideL;
    right = 0.f;
    break;
  case kRightSide:
    left = 0.f;
    right = sideR;
    break;
  default:
    left = ((sideL + sideR) * kPowerMonoSideGain + center) * mTrimGain.load(kRelaxed);
    right = left;
    break;
  }
}

void Ambrelune::GateAndMix(Chunk& chunk, int n)
{
  __m128 envelopes = _mm_setr_ps(mCenterEnvelope, mInputEnvelope, 0.f, 0.f);
  const __m128 k = _mm_set1_ps(mReleaseCoeff);
  const __m128 oneMinusK = _mm_set1_ps(mOneMinusReleaseCoeff);
  for (int i = 0; i < n; ++i)
  {
    float c = chunk.center[i];
    if (mRingSuppress.load(kRelaxed))
    {
      const __m128 levels = _mm_unpacklo_ps(_mm_load_ss(&chunk.centerLevel[i]), _mm_load_ss(&chunk.inputLevel[i]));
      envelopes = FollowEnvelopes(envelopes, levels, k, oneMinusK);
      c = _mm_cvtss_f32(Gate(_mm_load_ss(&chunk.center[i]), envelopes));
    }
    const float sideL = chunk.dryL[i] - c;
    const float sideR = chunk.dryR[i] - c;
    float left;
    float right;
    MixMainPair(c, sideL, sideR, left, right);
    if (mBypass.load(kRelaxed))
    {
      left = chunk.dryL[i];
      right = chunk.dryR[i];
    }
    chunk.gated[i] = c;
    chunk.sideL[i] = sideL;
    chunk.sideR[i] = sideR;
    chunk.mainL[i] = left;
    chunk.mainR[i] = right;
  }
  mCenterEnvelope = _mm_cvtss_f32(envelopes);
  mInputEnvelope = _mm_cvtss_f32(_mm_shuffle_ps(envelopes, envelopes, _MM_SHUFFLE(1, 1, 1, 1)));
}

void Ambrelune::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
  const DenormalFlush denormalFlush;
  const OutputBuses buses(outputs, GetHost());

  if (!mSignalPathReady.load(kRelaxed))
  {
    buses.WriteSilence(nFrames);
    return;
  }

  // In chunks: the delay line and the engine in runs, the gate's levels a vector at a time, then the
  // gate and the mix sample by sample, reading every parameter on every sample, and the outputs in runs.
  Chunk chunk;
  for (int start = 0; start < nFrames; start += kChunkFrames)
  {
    const int n = std::min(kChunkFrames, nFrames - start);
    ToFloat(inputs[0] + start, chunk.left, n);
    ToFloat(inputs[1] + start, chunk.right, n);
    mFIRDelayComp->ProcessRun(chunk.left, chunk.right, chunk.dryL, chunk.dryR, n);
    // The law flag matters only for the pair that completes a frame, the last of each run.
    for (int i = 0; i < n;)
      i += mFFTOLAProcessor->ProcessToFrame(chunk.left + i, chunk.right + i, chunk.center + i, n - i, LinearLaw());
    GateLevels(chunk.center, chunk.dryL, chunk.dryR, n, chunk.centerLevel, chunk.inputLevel);
    GateAndMix(chunk, n);
    buses.Write(start, n, chunk.gated, chunk.sideL, chunk.sideR, chunk.mainL, chunk.mainR);
  }
}
