#!/usr/bin/env bash
# Runs the fuzz targets of the sanitizer tree (./test.sh --sanitize builds it)
# for SECONDS each, as many at a time as there are cores, and prints how many
# inputs each one ran. Every target starts from its seeds (tests/fuzz/corpus/)
# and from what earlier runs found (build-asan/fuzz/<target>/). A finding
# ends that target's run; its input is kept as build-asan/fuzz/<target>-crash-*
# and the script fails.
# Usage: scripts/fuzz.sh SECONDS [TARGET...]   (targets: profile, conversion, ...)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}"
shift
bin="$here/build-asan/bin"
work="$here/build-asan/fuzz"
targets=("$@")
if ((${#targets[@]} == 0)); then
  for f in "$here"/tests/fuzz/*_fuzz.cpp; do
    name="$(basename "$f" _fuzz.cpp)"
    targets+=("$name")
  done
fi
mkdir -p "$work"

run() {
  local t="$1"
  mkdir -p "$work/$t"
  local status=0
  "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/$t-" "$work/$t" "$here/tests/fuzz/corpus/$t" >"$work/$t.log" 2>&1 ||
    status=$?
  echo "$status" >"$work/$t.status"
}

for t in "${targets[@]}"; do
  [ -x "$bin/fuzz_$t" ] || { echo "no fuzz target $t in $bin (run ./test.sh --sanitize)" >&2; exit 1; }
  while (($(jobs -rp | wc -l) >= $(nproc))); do sleep 1; done
  run "$t" &
done
wait

failed=0
printf '%-14s %8s %14s %10s\n' target seconds executions corpus
for t in "${targets[@]}"; do
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log")"
  corpus="$(find "$work/$t" -type f | wc -l)"
  printf '%-14s %8s %14s %10s\n' "$t" "$seconds" "${runs:-?}" "$corpus"
  if [ "$(cat "$work/$t.status")" != 0 ]; then
    failed=1
    echo "--- $t found something:" >&2
    grep -E "fuzz check failed|ERROR|SUMMARY|Test unit written" "$work/$t.log" >&2 || tail -20 "$work/$t.log" >&2
  fi
done
exit "$failed"
