#pragma once
// The short stereo mix that vsthost render uses when it is given no input: a centred melody, a
// plucked part on the left only and a breathy noise part on the right only.

#include <vector>

namespace vsthost
{

constexpr double kDefaultMixSeconds = 6.0;

// Interleaved stereo samples, kDefaultMixSeconds long at `sampleRate`.
std::vector<float> MakeDefaultMix(int sampleRate);

} // namespace vsthost
