#pragma once
// The two centre laws, applied bin by bin to the real or the imaginary parts of the left (a) and right
// (b) spectra. Every operation rounds to single precision; a NaN passes the "<= 0" tests unchanged.

// Writes law(centre[k], other[k]) into centre[k] for k below count.
void ApplyCentreLaw(float* centre, const float* other, int count, bool linear);
