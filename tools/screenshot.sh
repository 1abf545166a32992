#!/usr/bin/env bash
# A screenshot of the editor as a host shows it: builds the plug-in and the project's host, opens the
# editor with `vsthost editor` under Xvfb and saves the window with ImageMagick's import.
# Usage: tools/screenshot.sh [OUTPUT.png]   (default docs/editor.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/editor.png}")
build=build/release

bash tools/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target Ambrelune vsthost ambrelune_resources
mkdir -p "$(dirname "$out")"

tests/kit/with-xvfb.sh bash -c '
  set -eu
  log=$(mktemp)
  "$1" editor "$2" --seconds 5 >"$log" &
  host=$!
  trap "kill $host 2>/dev/null || true; rm -f $log" EXIT
  window=""
  for _ in $(seq 1 100); do
    window=$(sed -n "s/^window: *//p" "$log")
    [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "vsthost printed no window id" >&2; exit 1; }
  sleep 1
  import -window "$window" "$3"
  wait "$host"
' screenshot "$build/tools/vsthost/vsthost" "$build/Ambrelune.vst/Ambrelune.so" "$out"
echo "wrote $out"
