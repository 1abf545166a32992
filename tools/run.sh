#!/usr/bin/env bash
# Builds everything in Release and runs the engine's benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)"
# A short run of the engine's benchmark; the README's "Engine benchmark" section gives the full one.
build/release/bench/bench_engine --benchmark_min_time=0.1
