#!/usr/bin/env bash
# Builds everything in Release, renders the default mix through the built plug-in with the project's
# own host (Main, Mid and Side buses into build/render/), then runs a short engine benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)"
build/release/tools/vsthost/vsthost render build/release/Ambrelune.vst/Ambrelune.so --out-dir build/render
# A short run of the engine's benchmark; the README's "Engine benchmark" section gives the full one.
build/release/bench/bench_engine --benchmark_min_time=0.1
