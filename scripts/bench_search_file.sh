#!/usr/bin/env bash
# The search benchmark on a real file of 8 GiB (no holes) on the disk: Find
# with no hit as the editor runs it, against memchr over a mapping of the
# file, both warm. Makes the file once (random bytes without 0xFF; needs
# about 9 GiB free on a disk, not tmpfs, and as much memory to keep it
# warm), runs the benchmark 5 times and removes the file. Not part of the
# tests.
# Usage: scripts/bench_search_file.sh [BUILD_DIR] [DATA_DIR] [extra benchmark flags]
#   BUILD_DIR  the build tree with bin/bench_search_command (default build/)
#   DATA_DIR   where the file goes (default BUILD_DIR/bench-data)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
data="${2:-$build/bench-data}"
shift $(($# > 2 ? 2 : $#))
gib="${CORVANE_BENCH_SEARCH_GIB:-8}"
mkdir -p "$data"
if [ "$(stat -f -c %T "$data")" = tmpfs ]; then
  echo "$data is memory (tmpfs), not a disk" >&2
  exit 1
fi
free_kib=$(df -Pk "$data" | awk 'NR == 2 { print $4 }')
if [ "$free_kib" -lt $(((gib + 1) * 1024 * 1024)) ]; then
  echo "$data has less than $((gib + 1)) GiB free" >&2
  exit 1
fi
file="$data/search-$gib-gib.bin"
trap 'rm -f "$file"' EXIT
head -c "${gib}G" /dev/urandom | tr '\377' '\376' > "$file"
export CORVANE_BENCH_SEARCH_FILE="$file"
"$build/bin/bench_search_command" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true "$@"
