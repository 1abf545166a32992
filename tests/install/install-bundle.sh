#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the bundle, and nothing else, lands in lib/vst, with the
# build's Ambrelune.so and every file of its Resources/ folder, and the project's host loads it there.
# Usage: install-bundle.sh CMAKE BUILD_DIR VSTHOST
set -eu
cmake=$1 build=$2 vsthost=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
installed=$(cd "$prefix" && find . -type f | sort)
expected=$(cd "$build" && find Ambrelune.vst -type f | sed 's|^|./lib/vst/|' | sort)
[ "$installed" = "$expected" ] || { echo "installed:"; echo "$installed"; echo "expected:"; echo "$expected"; exit 1; }
diff -r "$build/Ambrelune.vst" "$prefix/lib/vst/Ambrelune.vst"
"$vsthost" info "$prefix/lib/vst/Ambrelune.vst/Ambrelune.so" | grep -q '^effect: *Ambrelune$' ||
  { echo "vsthost does not load the installed plug-in"; exit 1; }
echo "installed in $prefix/lib/vst/Ambrelune.vst: $(echo "$installed" | wc -l) files"
