#!/usr/bin/env bash
# Runs a command with DISPLAY set to a fresh Xvfb server on a free display number.
# Exits 77 (skipped) only when Xvfb is not installed.
set -u
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }

# Claim a display number by creating its lock file's directory entry first, so that
# tests running in parallel never pick the same one.
for n in $(seq 90 189); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  mkdir "/tmp/.kit-xvfb-$n" 2>/dev/null || continue
  display=":$n"
  claim="/tmp/.kit-xvfb-$n"
  break
done
[ -n "${display:-}" ] || { echo "no free X display number"; exit 1; }

# -noreset: the server would otherwise reset, refusing connections for a moment, whenever its last client leaves.
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rmdir "$claim"; }
trap cleanup EXIT

for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && xdpyinfo -display "$display" >/dev/null 2>&1 && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start on $display"; exit 1; }
  sleep 0.1
done
DISPLAY="$display" "$@"
