#pragma once
// FFTW's wisdom for the engine's transforms, as tools/wisdom printed it (FftwWisdom.txt, built in).

namespace audiofft
{

extern const char kFftwWisdom[];

} // namespace audiofft
