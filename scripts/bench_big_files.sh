#!/usr/bin/env bash
# The benchmarks of files too large for memory at their full sizes: a mapped
# file of 4 GiB and its copy, a sparse file of 100 GiB with 4 GiB of data, a
# document of 1 GiB saved after one changed byte; then the editor's window
# on a 100 GiB sparse file (bench_view_keys, offscreen). Needs about 16 GiB free on
# a disk (not tmpfs) and takes some minutes; not part of the tests.
# Usage: scripts/bench_big_files.sh [BUILD_DIR] [DATA_DIR] [extra benchmark flags]
#   BUILD_DIR  the build tree with bin/bench_mapped (default build/)
#   DATA_DIR   where the files go (default BUILD_DIR/bench-data)
# Each measure is repeated 5 times and reported as mean, median, stddev and
# cv: read the median, and the spread beside it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
data="${2:-$build/bench-data}"
shift $(($# > 2 ? 2 : $#))
mkdir -p "$data"
if [ "$(stat -f -c %T "$data")" = tmpfs ]; then
  echo "$data is memory (tmpfs): the sparse file's holes would become memory there" >&2
  exit 1
fi
free_kib=$(df -Pk "$data" | awk 'NR == 2 { print $4 }')
if [ "$free_kib" -lt $((16 * 1024 * 1024)) ]; then
  echo "$data has less than 16 GiB free" >&2
  exit 1
fi
export CORVANE_BENCH_DIR="$data"
export CORVANE_BENCH_MAPPED_MIB=4096
export CORVANE_BENCH_SPARSE_GIB=100
export CORVANE_BENCH_ISLAND_MIB=256
export CORVANE_BENCH_SAVE_MIB=1024
"$build/bin/bench_mapped" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true "$@"
# The editor's window on the sparse file, key to repaint, against a 4 KiB
# file and a 1 GiB file held in memory (a sparse file read whole).
CORVANE_BENCH_MEMORY_MIB=1024 "$build/bin/bench_view_keys" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true "$@"
