#pragma once
// The block's loops that run the same operation over a run of samples. Each has an AVX build chosen at
// run time where the processor has it: wider lanes, the same correctly rounded operations, so the same
// results.

void ToFloat(const double* in, float* out, int n);
void ToDouble(const float* in, double* out, int n);

// The gate's levels: |center| and |2 (dryL + dryR)| to the power 1/64, each as six successive square
// roots (the sum added to itself, then the absolute value, then the roots).
void GateLevels(const float* center, const float* dryL, const float* dryR, int n, float* centerLevel,
                float* inputLevel);
