#include "Ambrelune.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

#include "AmbreluneEditor.h"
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
static_assert(kChunkFrames % 4 == 0, "the levels are computed four at a time");

// |x| to the power 1/64 for a chunk: six successive square roots, four samples at a time (each root
// rounds exactly as a single one does).
void Root64(const float* values, float* levels)
{
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
  for (int i = 0; i < kChunkFrames; i += 4)
  {
    __m128 x = _mm_and_ps(_mm_load_ps(values + i), magnitude);
    for (int root = 0; root < 6; ++root)
      x = _mm_sqrt_ps(x);
    _mm_store_ps(levels + i, x);
  }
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

  // Mid and Side first, then Main: a buffer shared by a main and another channel ends with the main value.
  void Write(int s, float center, float sideL, float sideR, float left, float right) const
  {
    mMidL[s] = mSilent ? 0.0 : static_cast<double>(center);
    mMidR[s] = mSilent ? 0.0 : static_cast<double>(center);
    mSideL[s] = mSilent ? 0.0 : static_cast<double>(sideL);
    mSideR[s] = mSilent ? 0.0 : static_cast<double>(sideR);
    mMainL[s] = static_cast<double>(left);
    mMainR[s] = static_cast<double>(right);
  }

private:
  const bool mLive;
  const bool mSilent;
  double* const mMainL;
  double* const mMainR;
  double* const mMidL;
  double* const mMidR;
  double* const mSideL;
  double* const mSideR;
};

// Instant attack, release by k. An envelope that a non-finite level has made NaN or infinite starts
// again from 0, or it would hold the gate open (or shut) until the next reset.
void FollowEnvelope(float& envelope, float x, float k, float oneMinusK)
{
  if (x > envelope)
    envelope = x;
  else
    envelope = envelope * k + x * oneMinusK;
  if (!std::isfinite(envelope))
    envelope = 0.f;
}

} // namespace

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

float Ambrelune::RingSuppress(float center, float centerLevel, float inputLevel)
{
  FollowEnvelope(mCenterEnvelope, centerLevel, mReleaseCoeff, mOneMinusReleaseCoeff);
  FollowEnvelope(mInputEnvelope, inputLevel, mReleaseCoeff, mOneMinusReleaseCoeff);
  return mCenterEnvelope > mInputEnvelope ? 0.f : center;
}

void Ambrelune::MixMainPair(float center, float sideL, float sideR, float& left, float& right) const
{
  switch (mOutputMode.load(kRelaxed))
  {
  case kAdjustable:
  {
    const float trim = mTrimGain.load(kRelaxed);
    const float sideGain = mSideGain.load(kRelaxed);
    const float centerPart = mCenterGain.load(kRelaxed) * center;
    left = trim * ((sideGain * mLeftSideGain.load(kRelaxed)) * sideL + centerPart);
    right = trim * ((sideGain * mRightSideGain.load(kRelaxed)) * sideR + centerPart);
    break;
  }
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

void Ambrelune::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
  const DenormalFlush denormalFlush;
  const OutputBuses buses(outputs, GetHost());

  if (!mSignalPathReady.load(kRelaxed))
  {
    for (int s = 0; s < nFrames; ++s)
      buses.Write(s, 0.f, 0.f, 0.f, 0.f, 0.f);
    return;
  }

  // In chunks: the engine and the delay line sample by sample, the gate's levels four samples at a
  // time, then the gate, the mix and the outputs sample by sample.
  for (int start = 0; start < nFrames; start += kChunkFrames)
  {
    const int n = std::min(kChunkFrames, nFrames - start);
    alignas(16) float center[kChunkFrames] = {};
    alignas(16) float dryL[kChunkFrames] = {};
    alignas(16) float dryR[kChunkFrames] = {};
    alignas(16) float doubledDrySum[kChunkFrames] = {};
    alignas(16) float centerLevel[kChunkFrames];
    alignas(16) float inputLevel[kChunkFrames];
    SplitChunk(inputs[0] + start, inputs[1] + start, n, center, dryL, dryR, doubledDrySum);
    Root64(center, centerLevel);
    Root64(doubledDrySum, inputLevel);

    for (int i = 0; i < n; ++i)
    {
      float c = center[i];
      if (mRingSuppress.load(kRelaxed))
        c = RingSuppress(c, centerLevel[i], inputLevel[i]);
      const float sideL = dryL[i] - c;
      const float sideR = dryR[i] - c;
      float left;
      float right;
      MixMainPair(c, sideL, sideR, left, right);
      if (mBypass.load(kRelaxed))
      {
        left = dryL[i];
        right = dryR[i];
      }
      buses.Write(start + i, c, sideL, sideR, left, right);
    }
  }
}

void Ambrelune::SplitChunk(const double* inL, const double* inR, int n, float* center, float* dryL, float* dryR,
                           float* doubledDrySum)
{
  for (int i = 0; i < n; ++i)
  {
    const float left = static_cast<float>(inL[i]);
    const float right = static_cast<float>(inR[i]);
    mFIRDelayComp->Process2(left, right, dryL[i], dryR[i]);
    float centerCopy;
    mFFTOLAProcessor->Process2(left, right, center[i], centerCopy, LinearLaw());
    const float drySum = dryL[i] + dryR[i];
    doubledDrySum[i] = drySum + drySum;
  }
}
