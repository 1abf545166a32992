#include "SampleConversion.h"

#include <immintrin.h>

// Each copy has an AVX form, taken where the processor has AVX: four doubles a register, with the same
// conversions and the same single multiplication per value as the plain loops (no fused operation), so
// the same results. The plain loops are what the compiler vectorises for the baseline processor.

namespace audiofft
{

namespace
{
bool HasAvx()
{
  static const bool avx = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return avx;
}

__attribute__((target("avx"))) size_t WidenSamplesAvx(const float* in, double* out, size_t count)
{
  size_t n = 0;
  for (; n + 8 <= count; n += 8)
  {
    _mm256_storeu_pd(out + n, _mm256_cvtps_pd(_mm_loadu_ps(in + n)));
    _mm256_storeu_pd(out + n + 4, _mm256_cvtps_pd(_mm_loadu_ps(in + n + 4)));
  }
  return n;
}

__attribute__((target("avx"))) size_t NarrowScaledSamplesAvx(const double* in, double scale, float* out,
                                                              size_t count)
{
  const __m256d s = _mm256_set1_pd(scale);
  size_t n = 0;
  for (; n + 8 <= count; n += 8)
  {
    const __m128 low = _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_loadu_pd(in + n), s));
    const __m128 high = _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_loadu_pd(in + n + 4), s));
    _mm256_storeu_ps(out + n, _mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1));
  }
  return n;
}

// Four bins a step: narrowed to (re0 im0 re1 im1) and (re2 im2 re3 im3), then the parts gathered.
__attribute__((target("avx"))) size_t SplitBinsAvx(const fftw_complex* bins, float* re, float* im, size_t count)
{
  const auto* parts = reinterpret_cast<const double*>(bins);
  size_t k = 0;
  for (; k + 4 <= count; k += 4)
  {
    const __m128 first = _mm256_cvtpd_ps(_mm256_loadu_pd(parts + 2 * k));
    const __m128 second = _mm256_cvtpd_ps(_mm256_loadu_pd(parts + 2 * k + 4));
    _mm_storeu_ps(re + k, _mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
    _mm_storeu_ps(im + k, _mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
  }
  return k;
}

// Four bins a step: the parts interleaved in single precision, then widened.
__attribute__((target("avx"))) size_t JoinBinsAvx(const float* re, const float* im, fftw_complex* bins,
                                                   size_t count)
{
  auto* parts = reinterpret_cast<double*>(bins);
  size_t k = 0;
  for (; k + 4 <= count; k += 4)
  {
    const __m128 r = _mm_loadu_ps(re + k);
    const __m128 i = _mm_loadu_ps(im + k);
    _mm256_storeu_pd(parts + 2 * k, _mm256_cvtps_pd(_mm_unpacklo_ps(r, i)));
    _mm256_storeu_pd(parts + 2 * k + 4, _mm256_cvtps_pd(_mm_unpackhi_ps(r, i)));
  }
  return k;
}
} // namespace

void WidenSamples(const float* __restrict in, double* __restrict out, size_t count)
{
  for (size_t n = HasAvx() ? WidenSamplesAvx(in, out, count) : 0; n < count; ++n)
    out[n] = in[n];
}

void NarrowScaledSamples(const double* __restrict in, double scale, float* __restrict out, size_t count)
{
  for (size_t n = HasAvx() ? NarrowScaledSamplesAvx(in, scale, out, count) : 0; n < count; ++n)
    out[n] = static_cast<float>(in[n] * scale);
}

void SplitBins(const fftw_complex* __restrict bins, float* __restrict re, float* __restrict im, size_t count)
{
  for (size_t k = HasAvx() ? SplitBinsAvx(bins, re, im, count) : 0; k < count; ++k)
  {
    re[k] = static_cast<float>(bins[k][0]);
    im[k] = static_cast<float>(bins[k][1]);
  }
}

void JoinBins(const float* __restrict re, const float* __restrict im, fftw_complex* __restrict bins, size_t count)
{
  for (size_t k = HasAvx() ? JoinBinsAvx(re, im, bins, count) : 0; k < count; ++k)
  {
    bins[k][0] = re[k];
    bins[k][1] = im[k];
  }
}

} // namespace audiofft
