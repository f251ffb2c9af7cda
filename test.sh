#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test through ctest.
# With --sanitize, does the same in a second tree, build-asan/: built by clang
# with AddressSanitizer and UndefinedBehaviorSanitizer (a finding fails its
# test), the fuzz targets built for libFuzzer, their seeds run once each.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tree="$here/build"
if [ "${1:-}" = "--sanitize" ]; then
  tree="$here/build-asan"
  "$here/scripts/setup.sh" --sanitize "$tree"
else
  "$here/scripts/setup.sh" "$tree"
fi
cmake --build "$tree" -j "$(nproc)"
ctest --test-dir "$tree" --output-on-failure -j "$(nproc)"
