/*
 * Builds the mix frame by frame from fixed tables and a seeded noise generator, so equal sample
 * rates give equal samples. Note supplies both pitched parts, while the noise is low-passed and
 * swelled. The noise and filter states carry from one frame to the next, so frames must be made in
 * order.
 */
#include "DefaultMix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vsthost
{
namespace
{

constexpr double kTwoPi = 6.283185307179586;

// A note with a few harmonics under an attack-decay envelope, `t` seconds into the note.
double Note(double frequency, double t, double decay)
{
  // The 10 ms ramp starts a note at zero, which avoids a click.
  double envelope = std::min(1.0, t / 0.01) * std::exp(-t / decay);
  return envelope * (std::sin(kTwoPi * frequency * t) + 0.4 * std::sin(2 * kTwoPi * frequency * t) +
                     0.2 * std::sin(3 * kTwoPi * frequency * t));
}

} // namespace

std::vector<float> MakeDefaultMix(int sampleRate)
{
  const double kMelody[] = {220.0, 261.63, 329.63, 293.66, 246.94, 329.63, 392.0, 220.0}; // Hz
  const double kPluck[] = {659.25, 783.99, 880.0, 987.77};
  // 6 s over 8 notes gives 0.75 s each, so two plucks fit one melody note.
  const double kMelodyNote = kDefaultMixSeconds / 8, kPluckNote = 0.375;
  const int64_t frames = static_cast<int64_t>(kDefaultMixSeconds * sampleRate);

  std::vector<float> mix(2 * frames);
  uint32_t noise = 12345;
  double lowpassed = 0;
  for (int64_t i = 0; i < frames; ++i)
  {
    double t = double(i) / sampleRate;
    int melodyIndex = static_cast<int>(t / kMelodyNote) % 8;
    double centre = 0.25 * Note(kMelody[melodyIndex], std::fmod(t, kMelodyNote), 0.5);

    int pluckIndex = static_cast<int>(t / kPluckNote) % 4;
    double left = 0.2 * Note(kPluck[pluckIndex], std::fmod(t, kPluckNote), 0.08);

    noise = noise * 1664525u + 1013904223u; // a fixed sequence: every render gets the same mix
    // Maps the 32-bit state to the range from -1 up to just under 1.
    double white = double(noise) / 4294967296.0 * 2.0 - 1.0;
    lowpassed += 0.05 * (white - lowpassed);
    double swell = 0.5 - 0.5 * std::cos(kTwoPi * t / 3.0);
    double right = 0.5 * swell * lowpassed;

    mix[2 * i] = static_cast<float>(centre + left);
    mix[2 * i + 1] = static_cast<float>(centre + right);
  }
  return mix;
}

} // namespace vsthost
