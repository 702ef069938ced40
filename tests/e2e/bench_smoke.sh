#!/usr/bin/env bash
# A short run of the benchmark driver: every figure is measured and written, whatever
# its value (figures are judged by `make bench`, never by a test).
set -u
usage="usage: bench_smoke.sh path/to/vortelan_bench path/to/vortelan path/to/vortelan_busy_poll"
bench=${1:?$usage}
reference=${3:?$usage}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "${2:?$usage}"

"$bench" --smoke "$VORTELAN" "$reference" "$WORK/results.json" >"$WORK/table" 2>&1
status=$?
# Every failure shows the table the bench printed.
on_exit '[ "$status" -eq 0 ] || cat "$WORK/table"'
[ "$status" -eq 0 ] || fail "the bench exited with $status"
for figure in "idle CPU, main menu" "idle CPU, quad rerun question" "idle wake-ups/s, main menu" \
  "first drawing bytes, quad report" "key-to-echo p99" "scripted dipole rounds" \
  "start-up to menu drawn"; do
  grep -q "^$figure" "$WORK/table" || fail "no line for [$figure]"
done
# A measurement that could not be made prints -1.
if grep -E '^(idle|first drawing)' "$WORK/table" | grep -q -- ' -1'; then
  fail "a measurement did not complete"
fi
python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$WORK/results.json" ||
  fail "results.json is not JSON"
echo "ok"
