#!/usr/bin/env bash
# Fetches the editor's font, Poppins Medium (SIL Open Font License), from the npm registry into a cache
# folder (default: resources/.cache beside this script). Does nothing when the cached files are intact.
# Prints nothing on success; exits non-zero when the font cannot be had.
set -euo pipefail

package="@expo-google-fonts/poppins"
version="0.4.1"
font_member="package/500Medium/Poppins_500Medium.ttf"
licence_member="package/LICENSE_FONT"
font_sha256="8d909883de81344e0fbcfef30e931872e92d9aeecdf85b6dcf6e0b28c078e98e"
licence_sha256="6be04893d770899a015649c7aa3b582f871b272f8747a92b78b17c3e5c8b2573"

cache="${1:-$(cd "$(dirname "$0")" && pwd)/.cache}"
dest="$cache/poppins-$version"
font="$dest/Poppins-Medium.ttf"
licence="$dest/Poppins-OFL.txt"

intact() {
  [ -f "$font" ] && [ -f "$licence" ] &&
    echo "$font_sha256  $font" | sha256sum --check --status &&
    echo "$licence_sha256  $licence" | sha256sum --check --status
}
intact && exit 0

command -v npm >/dev/null || { echo "fetch-font.sh: npm is missing; run tools/setup.sh" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tarball="$(cd "$work" && npm pack --silent "$package@$version" | tail -n 1)"
tar -xzf "$work/$tarball" -C "$work" "$font_member" "$licence_member"
mkdir -p "$dest"
cp "$work/$font_member" "$font.tmp" && mv "$font.tmp" "$font"
cp "$work/$licence_member" "$licence.tmp" && mv "$licence.tmp" "$licence"
intact || { echo "fetch-font.sh: $package@$version does not hold the expected font files" >&2; rm -f "$font" "$licence"; exit 1; }
