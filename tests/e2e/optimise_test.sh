#!/bin/bash
# vortelan optimise with the real nec2c, kept short (free space, small budgets): the
# same design again and on two cores, the printed figures from an independent nec2c
# run of its deck, limits that cannot be met, refusals, and Ctrl-C.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

command -v nec2c >/dev/null || fail "nec2c is not installed (make test installs it)"
export TMPDIR="$WORK/tmp"
mkdir -p "$TMPDIR"

# The design of a JSON report: the cut and the evaluations, not the time.
design_of() { python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(json.dumps([d["after"]["cut_m"], d["evaluations"]]))' "$1"; }

yagi=(optimise yagi 20m --ground free --fb-min 15 --boom-max 0.3wl --budget 150 --seed 7)
run "$VORTELAN" "${yagi[@]}" --json --deck "$WORK/deck.nec"
expect_eq 0 "$status" "yagi: status"
expect_eq "" "$err" "yagi: standard error (progress is for a terminal only)"
cp "$WORK/out" "$WORK/first.json"
run "$VORTELAN" "${yagi[@]}" --json
cp "$WORK/out" "$WORK/second.json"
expect_eq "$(design_of "$WORK/first.json")" "$(design_of "$WORK/second.json")" "the same design twice"
if command -v taskset >/dev/null; then
  taskset -c 0,1 "$VORTELAN" "${yagi[@]}" --json >"$WORK/two.json" 2>/dev/null
  expect_eq "$(design_of "$WORK/first.json")" "$(design_of "$WORK/two.json")" "the same design on two cores"
fi
expect_nothing_left "yagi"

# The deck through nec2c alone gives the figures that the report printed.
(cd "$WORK" && nec2c -ideck.nec -odeck.out >/dev/null 2>&1) || fail "nec2c refused the optimised deck"
python3 - "$WORK/first.json" "$WORK/deck.out" <<'PY' || fail "the deck's figures differ from the report's"
import json, re, sys
report = json.load(open(sys.argv[1]))["after"]["figures"]["points"]
text = open(sys.argv[2]).read()
rows = re.findall(r"ANTENNA INPUT PARAMETERS.*?\n.*\n.*\n\s*\d+\s+\d+(?:\s+\S+){4}\s+(\S+)\s+(\S+)", text)
patterns = text.split("RADIATION PATTERNS")[1:]
assert len(rows) == len(report) == len(patterns), (len(rows), len(report), len(patterns))
for (r, x), block, point in zip(rows, patterns, report):
    z = complex(float(r), float(x))
    gamma = abs((z - 50) / (z + 50))
    swr = (1 + gamma) / (1 - gamma)
    cut = [tuple(map(float, m)) for m in re.findall(r"^\s*(-?[\d.]+)\s+(-?[\d.]+)\s+\S+\s+\S+\s+(-?[\d.]+)", block, re.M)]
    front = max((p for p in cut if p[1] == 0), key=lambda p: p[2])
    back = next(p for p in cut if p[1] == 180 and p[0] == front[0])
    for name, mine, theirs, within in (("SWR", point["swr"], swr, 0.01),
                                       ("gain", point["gain_dbi"], front[2], 0.05),
                                       ("F/B", point["fb_db"], front[2] - back[2], 0.05)):
        if abs(mine - theirs) > within:
            sys.exit(f"{point['mhz']} MHz: {name} {mine} in the report, {theirs} from nec2c")
PY
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); w=d["after"]["figures"]["worst"]; b=d["before"]["figures"]["worst"]; sys.exit(not (d["height_m"] is None and d["after"]["limits_met"] and w["swr"] <= 2 and w["fb_db"] >= 15 and w["gain_dbi"] > b["gain_dbi"]))' \
  "$WORK/first.json" || fail "yagi: a height in free space, the limits not met, or no better than the screen's"

# On a terminal, standard error shows the evaluations and the best so far on one line,
# cleared at the end; the report on standard output is whole.
python3 - "$VORTELAN" "$WORK/progress.txt" <<'PY' || fail "progress on a terminal"
import os, subprocess, sys

program, report = sys.argv[1], sys.argv[2]
master, slave = os.openpty()
with open(report, "w") as out:
    proc = subprocess.Popen([program, "optimise", "yagi", "20m", "--ground", "free", "--budget", "40"],
                            stdin=subprocess.DEVNULL, stdout=out, stderr=slave, close_fds=True)
os.close(slave)
seen = b""
while True:
    try:
        chunk = os.read(master, 65536)
    except OSError:  # every writer has closed: the program has ended
        break
    if not chunk:
        break
    seen += chunk
status = proc.wait(timeout=60)
text = seen.decode()
if status != 0 or not text.startswith("\roptimise: ") or " evaluations; best so far: gain " not in text:
    sys.exit(f"FAIL: status {status}, no progress line on the terminal: {text!r}")
if not text.endswith("\r\x1b[K") or "\n" in text:
    sys.exit(f"FAIL: the progress line is more than one line, or stays: {text[-80:]!r}")
if "Tolerance:" not in open(report).read():
    sys.exit("FAIL: the report is not whole")
PY

# A goal that cannot be met is said, with the best reached, and is no success.
run "$VORTELAN" optimise quad 20m --ground free --swr-max 1.05 --budget 40
expect_eq 1 "$status" "unreachable SWR: status"
[[ $out == *"Not reachable: SWR <= 1.05 across the band (the worst is "* ]] ||
  fail "unreachable SWR: the report says nothing: $out"
[[ $err == "vortelan: not every limit can be met: SWR <= 1.05 across the band"* ]] ||
  fail "unreachable SWR: message: $err"
expect_nothing_left "unreachable"

# A design that is not a beam has one length to find: optimise is then the check, its
# trim and its matching line.
run "$VORTELAN" check dipole 20m --ground free
expect_eq 0 "$status" "check dipole: status"
check_report=$out
run "$VORTELAN" optimise dipole 20m --ground free
expect_eq 0 "$status" "optimise dipole: status"
expect_eq "$check_report" "$out" "optimise dipole: the check's report"
expect_nothing_left "optimise dipole"

# Refusals: the status 2 and one line naming the fault.
expect_refusal() {
  local message=$1
  shift
  run "$VORTELAN" "$@"
  expect_eq 2 "$status" "$*: status"
  expect_eq "$message" "$(head -n 1 "$WORK/err")" "$*: message"
  expect_eq "" "$out" "$*: standard output"
}
expect_refusal "vortelan: --goal is for the beams (yagi, quad, delta); the half-wave dipole has only its length to find, which the check trims" \
  optimise dipole 20m --goal fb
expect_refusal "vortelan: --goal: 'beauty' is not a goal (gain, fb or swr, or a mix such as gain,fb=0.5)" \
  optimise yagi 20m --goal gain,beauty
expect_refusal "vortelan: --boom-max of 2.115 m is shorter than the shortest boom the search takes, 3.172 m (0.15 wavelength)" \
  optimise yagi 20m --boom-max 0.1wl --ground free

# Ctrl-C: the best design so far, status 130, no nec2c left running, nothing left behind.
python3 -c 'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.setpgrp(); os.execv(sys.argv[1], sys.argv[1:])' \
  "$VORTELAN" optimise delta 20m --ground free --budget 100000 >"$WORK/out" 2>"$WORK/err" &
pid=$!
running() { [ -n "$(ls -A "$TMPDIR")" ]; }
e2e_poll 20 running || fail "Ctrl-C: nec2c never ran"
sleep 1
kill -INT -- "-$pid"
wait "$pid"
expect_eq 130 "$?" "Ctrl-C: status"
grep -q "^Stopped: the best design so far" "$WORK/out" || fail "Ctrl-C: no design: $(cat "$WORK/out")"
grep -q "^  director side " "$WORK/out" || fail "Ctrl-C: no cut list: $(cat "$WORK/out")"
pgrep -g "$pid" >/dev/null && fail "Ctrl-C: processes left: $(pgrep -a -g "$pid")"
expect_nothing_left "Ctrl-C"
exit 0
