#!/usr/bin/env bash
# Builds and runs every test. With --sanitize address|thread, in a sanitizer build of its own.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=""
case "${1:-}" in
  --sanitize=*) sanitize="${1#--sanitize=}" ;;
  "") ;;
  *) echo "usage: tools/test.sh [--sanitize=address|thread]" >&2; exit 2 ;;
esac

bash tools/setup.sh
build="build/test${sanitize:+-$sanitize}"
type=Release
[ -n "$sanitize" ] && type=RelWithDebInfo
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="$type" -DAMBRELUNE_SANITIZE="$sanitize" -DAMBRELUNE_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
# The ThreadSanitizer build runs the tests labelled "threads"; every other build runs them all.
labels=()
[ "$sanitize" = thread ] && labels=(-L threads)
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "${labels[@]}"
