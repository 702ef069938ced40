#!/usr/bin/env bash
# Every single-frequency design through a scripted run: keys from a pipe, frames on
# standard output. Each design's result frame must read exactly as expected, and the
# run must end at the exit entry with status 0 and nothing on stderr.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"
keep_going
program=$VORTELAN
work=$WORK
# shellcheck source=frames.sh
source "$(dirname "$0")/frames.sh"

# The last frame holding the heading: the design screen as the menu's clear found it.
design_frame() {
  awk -v heading="$2" '
    $0 == "\f" { if (found) last = frame; frame = ""; found = 0; next }
    { frame = frame $0 "\n"; if ($0 == heading) found = 1 }
    END { printf "%s", last }' "$1"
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
    fail "$name: exit status $status"
  elif [ -s "$work/$name.err" ]; then
    fail "$name: stderr: $(cat "$work/$name.err")"
  elif ! diff -u "$work/$name.want" "$work/$name.got"; then
    fail "$name: result frame differs"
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

check yagi '2\r14.2\rn9' \
  1 '***** RUVAN - THREE ELEMENT YAGI DESIGN *****' \
  3 "${prompt}14.2▒▒▒" \
  5 'DRIVEN ELEMENT LENGTH IS:   33.00 FEET,   6.25 INCHES' \
  7 'REFLECTOR LENGTH IS:   35.00 FEET,   3.38 INCHES' \
  9 'DIRECTOR LENGTH IS:   31.00 FEET,   8.28 INCHES' \
  11 'ELEMENT SPACING SHOULD BE NO LESS THAN:    9.00 FEET,  10.65 INCHES' \
  12 'AND NO GREATER THAN:   13.00 FEET,   2.20 INCHES' \
  22 "$question"

# A height too high first: the error lines, then the results over them.
check inverted_vee '3\r14.2\r20\r10\rn9' \
  1 '***** RUVAN - INVERTED VEE DESIGN *****' \
  3 "${prompt}14.2▒▒▒" \
  4 'INPUT THE HIGHEST POINT ON THE ANTENNA (IN FEET):  10' \
  6 'ONE LEG OF THE INVERTED VEE WILL BE:   16.00 FEET,   5.75 INCHES LONG,' \
  7 'AND WILL TOUCH GROUND:   13.00 FEET,   1.17 INCHES FROM THE POLE BASE' \
  22 "$question"

# At 1 MHz the circumference does not fit its field.
check full_wave_loop '4\r1\rn9' \
  1 '***** RUVAN - FULL WAVE LOOP DESIGN *****' \
  3 "${prompt}1▒▒▒▒▒▒" \
  5 'LOOP IS: %1005.00 FEET,   0.00 INCHES IN CIRCUMFERENCE' \
  7 '4 SIDED LOOP:  251.00 FEET,   3.00 INCHES PER SIDE' \
  9 '3 SIDED LOOP:  335.00 FEET,   0.00 INCHES PER SIDE' \
  22 "$question"

check vertical '5\r14.2\rn9' \
  1 '***** RUVAN - VERTICAL DESIGN *****' \
  3 "${prompt}14.2▒▒▒" \
  5 'ANTENNA LENGTH IS:   16.00 FEET,   5.75 INCHES' \
  6 'RADIALS ARE:   16.00 FEET,  10.82 INCHES' \
  22 "$question"

# A restart below 1 MHz and another frequency with "y" before the last result.
check delta_loop '7\r0.5\r1\ry14.2\rn9' \
  1 '***** RUVAN - DELTA LOOP DESIGN *****' \
  3 "${prompt}14.2▒▒▒" \
  5 'DRIVEN ELEMENT CIRCUMFERENCE IS:   70.00 FEET,   9.30 INCHES' \
  7 'REFLECTOR CIRCUMFERENCE IS:   73.00 FEET,  11.32 INCHES' \
  9 'DIRECTOR CIRCUMFERENCE IS:   68.00 FEET,   2.03 INCHES' \
  11 'DRIVEN ELEMENT SIDE IS:   23.00 FEET,   7.10 INCHES' \
  13 'REFLECTOR SIDE IS:   24.00 FEET,   7.77 INCHES' \
  15 'DIRECTOR SIDE IS:   22.00 FEET,   8.68 INCHES' \
  17 'ELEMENT SPACING SHOULD BE NO LESS THAN:   10.00 FEET,   7.39 INCHES' \
  18 'AND NO GREATER THAN:   14.00 FEET,   1.86 INCHES' \
  22 "$question"
echo "all designs passed"
