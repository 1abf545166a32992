// The real-FFT contract the engine relies on: bins, scaling, the two ignored imaginary parts, untouched
// inputs and double working precision.
#include "AudioFFT.h"
#include "SampleConversion.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace
{

struct Spectrum
{
  explicit Spectrum(size_t n) : re(n / 2 + 1), im(n / 2 + 1) {}
  std::vector<float> re;
  std::vector<float> im;
};

// The forward transform of x by a new object.
Spectrum FreshTransform(const std::vector<float>& x)
{
  audiofft::AudioFFT fft;
  fft.init(x.size());
  Spectrum s(x.size());
  fft.fft(x.data(), s.re.data(), s.im.data());
  return s;
}

// The exact DFT X[k] = sum x[n] e^(-2 pi i k n / N), in long double.
void ReferenceDft(const std::vector<float>& x, std::vector<long double>& re, std::vector<long double>& im)
{
  const size_t n = x.size();
  const long double pi = 3.141592653589793238462643383279502884L;
  std::vector<long double> c(n), s(n);
  for (size_t j = 0; j < n; ++j)
  {
    c[j] = std::cos(2.0L * pi * j / n);
    s[j] = std::sin(2.0L * pi * j / n);
  }
  re.assign(n / 2 + 1, 0.0L);
  im.assign(n / 2 + 1, 0.0L);
  for (size_t k = 0; k <= n / 2; ++k)
    for (size_t j = 0; j < n; ++j)
    {
      const size_t t = (k * j) % n;
      re[k] += x[j] * c[t];
      im[k] -= x[j] * s[t];
    }
}

class AudioFFTSizes : public ::testing::TestWithParam<size_t>
{
};

// Each bin must be the exact value rounded to single precision, within one unit in the last place and a
// tiny absolute term for bins that cancel almost to zero: a transform working in single precision fails.
TEST_P(AudioFFTSizes, ForwardIsTheUnscaledDftRoundedToSinglePrecision)
{
  const size_t n = GetParam();
  const auto x = Noise(n, 1);
  audiofft::AudioFFT fft;
  fft.init(n);
  Spectrum s(n);
  fft.fft(x.data(), s.re.data(), s.im.data());

  std::vector<long double> re, im;
  ReferenceDft(x, re, im);
  const double absolute = 1e-12 * std::sqrt(static_cast<double>(n));
  auto close = [&](float got, long double exact) {
    const float rounded = static_cast<float>(exact);
    const float ulp = std::nextafter(std::fabs(rounded), INFINITY) - std::fabs(rounded);
    return std::fabs(static_cast<double>(got) - static_cast<double>(rounded)) <= ulp + absolute;
  };
  int bad = 0;
  for (size_t k = 0; k <= n / 2; ++k)
  {
    if (!close(s.re[k], re[k]) || (k != 0 && k != n / 2 && !close(s.im[k], im[k])))
      ++bad;
  }
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(s.im[0], 0.0f);
  EXPECT_EQ(s.im[n / 2], 0.0f);
}

TEST_P(AudioFFTSizes, InverseOfForwardGivesTheInputBackAndNoArgumentIsWritten)
{
  const size_t n = GetParam();
  const auto x = Noise(n, 2);
  audiofft::AudioFFT fft;
  fft.init(n);
  auto input = x;
  Spectrum s(n);
  fft.fft(input.data(), s.re.data(), s.im.data());
  EXPECT_TRUE(SameBits(input, x)) << "fft wrote its input";

  const Spectrum kept = s;
  std::vector<float> y(n, 123.0f);
  fft.ifft(y.data(), s.re.data(), s.im.data());
  EXPECT_TRUE(SameBits(s.re, kept.re) && SameBits(s.im, kept.im)) << "ifft wrote its bins";
  float worst = 0.0f;
  for (size_t j = 0; j < n; ++j)
    worst = std::max(worst, std::fabs(y[j] - x[j]));
  EXPECT_LT(worst, 1e-6f);
}

TEST_P(AudioFFTSizes, InverseIgnoresTheImaginaryPartsOfBinZeroAndNyquist)
{
  const size_t n = GetParam();
  audiofft::AudioFFT fft;
  fft.init(n);
  Spectrum s(n);
  const auto x = Noise(n, 3);
  fft.fft(x.data(), s.re.data(), s.im.data());
  std::vector<float> clean(n), dirty(n);
  fft.ifft(clean.data(), s.re.data(), s.im.data());
  s.im[0] = 5.0f;
  s.im[n / 2] = -7.0f;
  fft.ifft(dirty.data(), s.re.data(), s.im.data());
  EXPECT_TRUE(SameBits(clean, dirty));
}

INSTANTIATE_TEST_SUITE_P(PowersOfTwo, AudioFFTSizes, ::testing::Values(4, 16, 1024, 4096));

// Known spectra, checked against their closed forms at the sizes the engine uses.
TEST(AudioFFTTest, ImpulseCosineAndScalingAtEngineSizes)
{
  for (size_t n : {size_t(1024), size_t(8192), size_t(16384), size_t(32768)})
  {
    SCOPED_TRACE(n);
    audiofft::AudioFFT fft;
    fft.init(n);
    Spectrum s(n);

    // A unit impulse at 0 is flat: every bin 1 + 0i.
    std::vector<float> x(n, 0.0f);
    x[0] = 1.0f;
    fft.fft(x.data(), s.re.data(), s.im.data());
    for (size_t k = 0; k <= n / 2; ++k)
      ASSERT_TRUE(s.re[k] == 1.0f && s.im[k] == 0.0f) << "bin " << k;

    // A cosine on bin m puts N/2 into bin m only; the inverse of that bin alone gives the cosine back.
    const size_t m = n / 8 + 3;
    for (size_t j = 0; j < n; ++j)
      x[j] = static_cast<float>(std::cos(2.0 * M_PI * static_cast<double>(m * j % n) / n));
    fft.fft(x.data(), s.re.data(), s.im.data());
    for (size_t k = 0; k <= n / 2; ++k)
    {
      const double expected = k == m ? n / 2.0 : 0.0;
      ASSERT_NEAR(s.re[k], expected, 1e-3) << "bin " << k;
      ASSERT_NEAR(s.im[k], 0.0, 1e-3) << "bin " << k;
    }
    std::fill(s.re.begin(), s.re.end(), 0.0f);
    std::fill(s.im.begin(), s.im.end(), 0.0f);
    s.re[m] = n / 2.0f;
    std::vector<float> y(n);
    fft.ifft(y.data(), s.re.data(), s.im.data());
    for (size_t j = 0; j < n; ++j)
      ASSERT_NEAR(y[j], x[j], 1e-6) << "sample " << j;
  }
}

// init with a new size replaces the transforms; with the size already set it keeps them.
TEST(AudioFFTTest, ReinitialisingChangesOrKeepsTheSize)
{
  const auto x = Noise(64, 4);
  const Spectrum expected = FreshTransform(x);

  audiofft::AudioFFT fft;
  fft.init(4096);
  fft.init(64);
  fft.init(64);
  Spectrum s(64);
  fft.fft(x.data(), s.re.data(), s.im.data());
  EXPECT_TRUE(SameBits(s.re, expected.re) && SameBits(s.im, expected.im));
}

template <typename T>
bool SameBytes(const T* a, const T* b, size_t count)
{
  return std::memcmp(a, b, count * sizeof(T)) == 0;
}

// Doubles that test the rounding to single precision: ties, values past the float range, float
// subnormals, signed zeros, infinities and a NaN, among ordinary ones.
std::vector<double> AwkwardDoubles(size_t n)
{
  const double special[] = {0.0,
                            -0.0,
                            1.0 + std::ldexp(1.0, -24),
                            1.0 + 3 * std::ldexp(1.0, -24),
                            -(1.0 + std::ldexp(1.0, -24)),
                            1e39,
                            -1e39,
                            1e-40,
                            -3e-42,
                            1e-46,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-150, 130);
  std::vector<double> v(n);
  for (size_t i = 0; i < n; ++i)
    v[i] = i % 3 == 0 ? special[(i / 3) % std::size(special)] : std::ldexp(mantissa(rng), exponent(rng));
  return v;
}

// The copies around FFTW convert every value exactly as a scalar cast, at every length (the vector
// loops' remainders too), from any alignment, with and without the flush-to-zero flags the plug-in sets.
TEST(SampleConversionTest, CopiesConvertEachValueAsAScalarCastDoes)
{
  const unsigned savedCsr = _mm_getcsr();
  for (unsigned flags : {0u, 0x8040u}) // none; flush-to-zero and denormals-are-zero
  {
    _mm_setcsr((savedCsr & ~0x8040u) | flags);
    for (size_t count : {size_t(0), size_t(1), size_t(3), size_t(4), size_t(5), size_t(7), size_t(8), size_t(9),
                         size_t(13), size_t(16), size_t(4097)})
    {
      for (size_t offset : {size_t(0), size_t(1), size_t(3)})
      {
        SCOPED_TRACE(testing::Message() << "flags " << flags << ", " << count << " values at +" << offset);
        const std::vector<double> doubles = AwkwardDoubles(2 * (count + offset));
        std::vector<float> floats(2 * (count + offset));
        for (size_t i = 0; i < floats.size(); ++i)
          floats[i] = static_cast<float>(doubles[(i * 7) % doubles.size()]);
        const double scale = 1.0 / 8192.0;

        std::vector<double> widened(count + 1, -1.0), widenedRef(count + 1, -1.0);
        audiofft::WidenSamples(floats.data() + offset, widened.data() + 1, count);
        for (size_t i = 0; i < count; ++i)
          widenedRef[i + 1] = floats[offset + i];
        EXPECT_TRUE(SameBytes(widened.data(), widenedRef.data(), count + 1)) << "widen";

        std::vector<float> narrowed(count + 1, -1.0f), narrowedRef(count + 1, -1.0f);
        audiofft::NarrowScaledSamples(doubles.data() + offset, scale, narrowed.data() + 1, count);
        for (size_t i = 0; i < count; ++i)
          narrowedRef[i + 1] = static_cast<float>(doubles[offset + i] * scale);
        EXPECT_TRUE(SameBytes(narrowed.data(), narrowedRef.data(), count + 1)) << "narrow";

        const auto* bins = reinterpret_cast<const fftw_complex*>(doubles.data() + 2 * offset);
        std::vector<float> re(count + 1, -1.0f), im(count + 1, -1.0f), reRef(re), imRef(im);
        audiofft::SplitBins(bins, re.data() + 1, im.data() + 1, count);
        for (size_t k = 0; k < count; ++k)
        {
          reRef[k + 1] = static_cast<float>(bins[k][0]);
          imRef[k + 1] = static_cast<float>(bins[k][1]);
        }
        EXPECT_TRUE(SameBytes(re.data(), reRef.data(), count + 1) && SameBytes(im.data(), imRef.data(), count + 1))
            << "split";

        std::vector<fftw_complex> joined(count + 1), joinedRef(count + 1);
        std::memset(joined.data(), 0xff, joined.size() * sizeof(fftw_complex));
        std::memset(joinedRef.data(), 0xff, joinedRef.size() * sizeof(fftw_complex));
        audiofft::JoinBins(floats.data() + offset, floats.data() + count + offset, joined.data() + 1, count);
        for (size_t k = 0; k < count; ++k)
        {
          joinedRef[k + 1][0] = floats[offset + k];
          joinedRef[k + 1][1] = floats[count + offset + k];
        }
        EXPECT_TRUE(SameBytes(joined.data(), joinedRef.data(), count + 1)) << "join";
      }
    }
  }
  _mm_setcsr(savedCsr);
}

// Several instances reset and transform at once, as plug-in instances may; every result stays exact.
TEST(AudioFFTThreadsTest, ObjectsInitialiseAndTransformOnSeveralThreadsAtOnce)
{
  const auto x = Noise(2048, 5);
  const Spectrum expected = FreshTransform(x);

  constexpr int kThreads = 8;
  std::vector<int> ok(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      bool good = true;
      for (int round = 0; round < 20; ++round)
      {
        audiofft::AudioFFT fft;
        fft.init(size_t(256) << (round % 4));
        fft.init(2048);
        Spectrum s(2048);
        fft.fft(x.data(), s.re.data(), s.im.data());
        good = good && SameBits(s.re, expected.re) && SameBits(s.im, expected.im);
      }
      ok[t] = good;
    });
  for (auto& th : threads)
    th.join();
  for (int t = 0; t < kThreads; ++t)
    EXPECT_TRUE(ok[t]) << "thread " << t;
}

} // namespace
