#!/usr/bin/env bash
# Times `vsthost render` through Ambrelune against ffmpeg's single-threaded "surround" filter on the same
# 10-minute 44.1 kHz stereo float WAV, alternating the runs, and prints the medians and their ratios. Then
# the heap of one Ambrelune instance at 192 kHz and its peak resident memory above a bare host.
#
# usage: bench/render/render_vs_ffmpeg.sh [BUILD_DIR] [RUNS]     (defaults: build/release, 5)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
runs=${2:-5}
vsthost=$build/tools/vsthost/vsthost
plugin=$build/Ambrelune.vst/Ambrelune.so
bare=$build/tests/host/vsthost_test_plugin.so
memory=$build/bench/render/bench_instance_memory
for file in "$vsthost" "$plugin" "$bare" "$memory"; do
  [ -e "$file" ] || { echo "missing $file: build $build first (tools/run.sh builds build/release)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/input.wav

echo "making a 10-minute 44.1 kHz stereo float WAV ..."
# A centred tone, a left-only part switching on and off, and noise on the right only.
ffmpeg -nostdin -hide_banner -loglevel error -f lavfi \
  -i "aevalsrc=exprs='0.3*sin(2*PI*220*t)+0.15*sin(2*PI*659*t)*gt(sin(2*PI*0.5*t),0)|0.3*sin(2*PI*220*t)+0.1*(random(0)*2-1)':s=44100:d=600" \
  -c:a pcm_f32le "$input"

# Seconds of wall time taken by the command.
seconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", b - a }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ours=() discard=() theirs=()
for ((run = 1; run <= runs; run++)); do
  ours+=("$(seconds "$vsthost" render "$plugin" --in "$input" --out-dir "$work/out")")
  discard+=("$(seconds "$vsthost" render "$plugin" --in "$input" --discard)")
  theirs+=("$(seconds ffmpeg -nostdin -hide_banner -loglevel error -i "$input" \
    -threads 1 -filter_threads 1 -af surround=chl_out=5.1:win_size=8192 -f null -)")
  echo "run $run: vsthost render ${ours[-1]} s (three files written), ${discard[-1]} s (--discard); ffmpeg surround ${theirs[-1]} s"
done

ours_median=$(printf '%s\n' "${ours[@]}" | median)
discard_median=$(printf '%s\n' "${discard[@]}" | median)
theirs_median=$(printf '%s\n' "${theirs[@]}" | median)
echo
echo "medians of $runs runs: vsthost render $ours_median s, with --discard $discard_median s, ffmpeg $theirs_median s"
awk -v o="$ours_median" -v d="$discard_median" -v t="$theirs_median" 'BEGIN {
  printf "ratio ffmpeg / vsthost render:           %.2f (target >= 4)\n", t / o
  printf "ratio ffmpeg / vsthost render --discard: %.2f (target >= 6)\n", t / d
}'

echo
echo "memory at 192 kHz:"
"$memory" "$plugin" 192000
peak() { "$vsthost" render "$1" --rate 192000 --discard 2>/dev/null | sed -n 's/.*peak resident \([0-9.]*\) MiB/\1/p'; }
awk -v a="$(peak "$plugin")" -v b="$(peak "$bare")" 'BEGIN {
  printf "peak resident memory of vsthost render: %.1f MiB with Ambrelune, %.1f MiB with a bare test plug-in, %.1f MiB above (libraries included)\n", a, b, a - b
}'
