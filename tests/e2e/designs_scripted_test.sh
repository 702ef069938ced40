#!/usr/bin/env bash
# Every single-frequency design through a scripted run: keys from a pipe, frames on
# standard output. Each design's result frame must read exactly as expected, and the
# run must end at the exit entry with status 0 and nothing on stderr.
set -u
program=${1:?usage: designs_scripted_test.sh path/to/vortelan}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The last frame holding the heading: the design screen as the menu's clear found it.
design_frame() {
  awk -v heading="$2" '
    $0 == "\f" { if (found) last = frame; frame = ""; found = 0; next }
    { frame = frame $0 "\n"; if ($0 == heading) found = 1 }
    END { printf "%s", last }' "$1"
}

# Rows of a frame from pairs of row number and text; the other rows are empty.
rows() {
  local -a lines=()
  local r
  for r in $(seq 1 25); do lines[r]=""; done
  while [ $# -gt 0 ]; do
    lines[$1]=$2
    shift 2
  done
  for r in $(seq 1 25); do printf '%s\n' "${lines[r]}"; done
}

# check NAME KEYS ROW TEXT [ROW TEXT...]: row 1 holds the design's heading.
check() {
  local name=$1 keys=$2
  shift 2
  printf '%b' "$keys" | "$program" >"$work/$name.frames" 2>"$work/$name.err"
  local status=$?
  design_frame "$work/$name.frames" "$2" >"$work/$name.got"
  rows "$@" >"$work/$name.want"
  if [ "$status" -ne 0 ]; then
    echo "FAIL $name: exit status $status"
    failures=$((failures + 1))
  elif [ -s "$work/$name.err" ]; then
    echo "FAIL $name: stderr:"
    cat "$work/$name.err"
    failures=$((failures + 1))
  elif ! diff -u "$work/$name.want" "$work/$name.got"; then
    echo "FAIL $name: result frame differs"
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

prompt='INPUT DESIRED CENTER FREQUENCY IN MHZ.:  '
question='    WANT TO TRY ANOTHER FREQUENCY (Y OR N)?'

check dipole '1\r14.2\rn9' \
  1 '***** RUVAN - HALF WAVE DIPOLE DESIGN *****' \
  3 "${prompt}14.2▒▒▒" \
  5 'NECESSARY DIPOLE LENGTH IS:   32.00 FEET,  11.49 INCHES' \
  7 'ONE ARM IS:   16.00 FEET,   5.75 INCHES' \
  22 "$question"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "all designs passed"
