#!/usr/bin/env bash
# A short run of the benchmark driver: every figure is measured and written, whatever
# its value (figures are judged by `make bench`, never by a test).
set -u
usage="usage: bench_smoke.sh path/to/vortelan_bench path/to/vortelan path/to/vortelan_busy_poll"
bench=${1:?$usage}
program=${2:?$usage}
reference=${3:?$usage}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --smoke "$program" "$reference" "$work/results.json" >"$work/table" 2>&1
status=$?
fail() {
  echo "FAIL: $1"
  cat "$work/table"
  exit 1
}
[ "$status" -eq 0 ] || fail "the bench exited with $status"
for figure in "idle CPU, main menu" "idle CPU, quad rerun question" "idle wake-ups/s, main menu" \
  "first drawing bytes, quad report" "key-to-echo p99" "scripted dipole rounds" \
  "start-up to menu drawn"; do
  grep -q "^$figure" "$work/table" || fail "no line for [$figure]"
done
# A measurement that could not be made prints -1.
if grep -E '^(idle|first drawing)' "$work/table" | grep -q -- ' -1'; then
  fail "a measurement did not complete"
fi
python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$work/results.json" ||
  fail "results.json is not JSON"
echo "ok"
