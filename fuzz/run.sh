#!/usr/bin/env bash
# Runs every fuzz target of a build folder for a bounded time, several at once.
#   fuzz/run.sh BUILD SECONDS [JOBS] [keep]
# New inputs go to a scratch corpus (BUILD/fuzz-corpus/NAME with "keep", so that
# long runs build on each other); the seeds in fuzz/corpus/NAME are only read.
# A crash or a broken invariant leaves its input in BUILD/fuzz-artifacts/ and fails.
set -uo pipefail
build=$1
seconds=$2
jobs=${3:-2}
keep=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"

# The longest input worth trying for each target.
max_len() {
  case $1 in
    number_read_fuzz) echo 300 ;;
    number_format_fuzz) echo 160 ;;
    nec_output_fuzz) echo 4096 ;;
    measurement_read_fuzz) echo 4096 ;;
    *) echo 2048 ;;
  esac
}

run_one() {
  local name=$1 bin=$build/$1
  local work log=$build/$name.fuzz.log
  if [ -n "$keep" ]; then
    work=$build/fuzz-corpus/$name
    rm -rf "$work.tmp"
  else
    work=$build/fuzz-corpus/$name.tmp
    rm -rf "$work"
  fi
  mkdir -p "$work" "$here/corpus/$name"
  if "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$name")" \
    -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "$work" "$here/corpus/$name" \
    >"$log" 2>&1; then
    echo "fuzz: $name: $(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs, no fault"
    [ -n "$keep" ] || rm -rf "$work"
    return 0
  fi
  echo "fuzz: $name FAILED; input in $artifacts, log $log:" >&2
  grep -v '^#' "$log" | tail -n 60 >&2
  return 1
}

targets=()
for source in "$here"/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done

status=0
running=0
for name in "${targets[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
