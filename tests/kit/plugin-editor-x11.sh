#!/usr/bin/env bash
# Opens the plug-in's editor with `vsthost editor` (run under with-xvfb.sh): the editor must be a
# 363 x 231 child of the host's window, survive a click, and show in a screenshot.
# Usage: plugin-editor-x11.sh VSTHOST PLUGIN.so SCREENSHOT.png
set -eu
vsthost=$1 plugin=$2 screenshot=$3
out=$(mktemp)
trap 'kill "$host" 2>/dev/null || true; rm -f "$out"' EXIT

"$vsthost" editor "$plugin" --seconds 6 >"$out" &
host=$!
window=""
for _ in $(seq 1 100); do
  window=$(sed -n 's/^window: *//p' "$out")
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "vsthost printed no window id"; exit 1; }
sleep 0.5

children=$(xwininfo -children -id "$window")
echo "$children" | grep -q '1 child:' || { echo "expected one child window:"; echo "$children"; exit 1; }
echo "$children" | grep -q '363x231+0+0' || { echo "the editor's window is not 363 x 231:"; echo "$children"; exit 1; }

xdotool mousemove 100 100 click 1 mousemove 355 225 click 1
sleep 0.3
import -window root "$screenshot"
[ -s "$screenshot" ] || { echo "no screenshot"; exit 1; }

kill -0 "$host" || { echo "vsthost ended early"; exit 1; }
wait "$host"
