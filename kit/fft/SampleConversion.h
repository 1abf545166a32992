#pragma once
// The copies between the engine's single-precision arrays and FFTW's double-precision buffers. Each
// value is converted exactly as a scalar cast does (widening is exact; narrowing rounds to nearest).

#include <fftw3.h>

#include <cstddef>

namespace audiofft
{

// out[n] = in[n]
void WidenSamples(const float* in, double* out, size_t count);
// out[n] = in[n] * scale, rounded to single precision
void NarrowScaledSamples(const double* in, double scale, float* out, size_t count);
// re[k], im[k] = the parts of bins[k], rounded to single precision
void SplitBins(const fftw_complex* bins, float* re, float* im, size_t count);
// bins[k] = re[k] + i im[k]
void JoinBins(const float* re, const float* im, fftw_complex* bins, size_t count);

} // namespace audiofft
