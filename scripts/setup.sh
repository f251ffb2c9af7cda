#!/usr/bin/env bash
# Installs the Debian packages that building and testing Corvane needs, only
# the ones that are missing, then configures the build tree.
# Usage: scripts/setup.sh [--sanitize] [BUILD_DIR]
#   --sanitize  also installs what the sanitizer and fuzzing tree needs (clang
#               with its sanitizer and libFuzzer runtimes, llvm-symbolizer for
#               readable reports) and configures BUILD_DIR (default
#               build-asan/) as that tree: clang, AddressSanitizer and
#               UndefinedBehaviorSanitizer, fuzz targets for libFuzzer.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sanitize=0
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=1
  shift
fi
build="${1:-$here/build}"
if ((sanitize)) && [ $# -eq 0 ]; then build="$here/build-asan"; fi

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libvectorscan-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  fonts-dejavu-core
  desktop-file-utils
  poppler-utils
  zlib1g-dev libxxhash-dev
  xxhash libarchive-zip-perl python3
)
if ((sanitize)); then
  packages+=(clang-14 libclang-rt-14-dev llvm-14)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  # Another installation may hold the package lock for a while; wait for it.
  lock=(-o DPkg::Lock::Timeout=300)
  $sudo apt-get "${lock[@]}" update -q
  $sudo apt-get "${lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi

if ((sanitize)); then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DCORVANE_SANITIZE=ON -DCORVANE_WITH_FUZZ=ON \
    -DCORVANE_WITH_BENCH=OFF >/dev/null
else
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
fi
