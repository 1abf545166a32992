/*
 * Forwards each call to one owned FftwRealFFT, keeping FFTW's header out of AudioFFT.h.
 */
#include "AudioFFT.h"

#include "FftwRealFFT.h"

namespace audiofft
{

AudioFFT::AudioFFT() : mImpl(std::make_unique<FftwRealFFT>()) {}

// Defaulted here because unique_ptr can delete only a complete FftwRealFFT.
AudioFFT::~AudioFFT() = default;

void AudioFFT::init(size_t size) { mImpl->Init(size); }

void AudioFFT::fft(const float* data, float* re, float* im) { mImpl->Forward(data, re, im); }

void AudioFFT::ifft(float* data, const float* re, const float* im) { mImpl->Inverse(data, re, im); }

} // namespace audiofft
