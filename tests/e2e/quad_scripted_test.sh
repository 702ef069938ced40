#!/usr/bin/env bash
# The quad screen through a scripted run: keys from a pipe, frames on standard output.
# The run goes from the menu through the introduction, a frequency, the report with an
# invalid answer to the hard-copy question, the rerun, a second report with its hard
# copy to a file, and back to the menu; each of those frames must read exactly as
# expected, and so must the copy.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"
keep_going
program=$VORTELAN
work=$WORK
# shellcheck source=frames.sh
source "$(dirname "$0")/frames.sh"

# expect_frame FILE N NAME ROW TEXT [ROW TEXT...]
expect_frame() {
  local file=$1 n=$2 name=$3
  shift 3
  frame "$file" "$n" >"$work/$name.got"
  rows "$@" >"$work/$name.want"
  if diff -u "$work/$name.want" "$work/$name.got"; then
    echo "ok $name"
  else
    fail "$name: frame $n differs"
  fi
}

shades='▒▒▒▒▒▒▒'
prompt='WHAT IS THE FREQUENCY TO USE IN MHZ? '
question='DO YOU WANT A HARD COPY OUTPUT (Y/N)?'
example='                        For example: 14.025'
rerun='              Do you want to rerun the program (Y/N)?'

# Menu, 6, Enter past the introduction, 14.25, an invalid key and "n" at the hard-copy
# question, "Y" to rerun, 7.15, "y" for the copy, "n" at the rerun, and the exit entry.
printf '6\r14.25\rxnY7.15\ryn9' |
  VORTELAN_LPT1=$work/copy.prn "$program" >"$work/run.frames" 2>"$work/run.err"
status=$?
[ "$status" -eq 0 ] || fail "run: exit status $status"
if [ -s "$work/run.err" ]; then
  fail "run: stderr:"
  cat "$work/run.err"
fi
count=$(grep -c $'^\f$' "$work/run.frames")
# Menu, introduction, entry, report, rerun question, entry, report, rerun question, menu.
[ "$count" -eq 9 ] || fail "run: $count frames, expected 9"

expect_frame "$work/run.frames" 2 introduction \
  1 '***** MESKO - TWO ELEMENT QUAD DESIGN *****' \
  10 'THE FOLLOWING PROGRAM IS FOR A TWO ELEMENT QUAD WITH A FEED IMPEDANCE' \
  11 'OF 70 OHMS.  YOU WILL BE ASKED FOR A FREQUENCY IN MHZ.  THE PROGRAM' \
  12 'WILL PROVIDE DATA DIMENSION OUTPUT IN FEET AND INCHES FOR THE SIDE OF' \
  13 'THE QUAD, THE TOTAL WIRE LENGTH, THE DIAGONAL MEASUREMENT ALONG THE' \
  14 'SPIDER OR SUPPORT MEMBER FROM THE BOOM CENTER, FOR THE DRIVEN ELEMENT' \
  15 'AND THE REFLECTOR.  THE OPTIMUM BOOM LENGTH WILL ALSO BE GIVEN.' \
  17 'ENTER <CR> TO CONTINUE'

expect_frame "$work/run.frames" 3 entry \
  11 "${prompt}14.25${shades:5}" \
  14 "$example"

# The invalid round's two line ends past row 24 have scrolled rows 1 and 2 away.
expect_frame "$work/run.frames" 4 report \
  1 '                   REFLECTOR DIMENSIONS' \
  2 '                   ********************' \
  4 'SIDE LENGTH OF REFLECTOR IS:   18 FEET,  1.26 INCHES' \
  5 'TOTAL WIRE LENGTH OF REFL IS:  72 FEET,  5.05 INCHES' \
  6 'DRILL HOLE IN REFL SPIDER AT:  12 FEET,  9.62 INCHES' \
  9 '                    DRIVEN DIMENSIONS' \
  10 '                    *****************' \
  12 'SIDE LENGTH OF DRIVEN IS:      17 FEET,  7.36 INCHES' \
  13 'TOTAL WIRE LENGTH OF DRI. IS:  70 FEET,  5.47 INCHES' \
  14 'DRILL HOLE IN DRI. SPIDER AT:  12 FEET,  5.46 INCHES' \
  17 '         BOOM LENGTH IS:   8 FEET,  3.36 INCHES' \
  18 '         **************************************' \
  20 "$question" \
  21 'INVALID ENTRY, TRY AGAIN.' \
  23 "$question"

expect_frame "$work/run.frames" 5 rerun 20 "$rerun"

# The rerun comes straight to the frequency screen, without the introduction.
expect_frame "$work/run.frames" 6 rerun-entry \
  11 "${prompt}7.15${shades:4}" \
  14 "$example"

expect_frame "$work/run.frames" 7 second-report \
  1 '              DESIGN FREQUENCY IS: 7.15 MHZ' \
  3 '                   REFLECTOR DIMENSIONS' \
  4 '                   ********************' \
  6 'SIDE LENGTH OF REFLECTOR IS:   36 FEET,  1.00 INCHES' \
  7 'TOTAL WIRE LENGTH OF REFL IS: 144 FEET,  4.02 INCHES' \
  8 'DRILL HOLE IN REFL SPIDER AT:  25 FEET,  6.18 INCHES' \
  11 '                    DRIVEN DIMENSIONS' \
  12 '                    *****************' \
  14 'SIDE LENGTH OF DRIVEN IS:      35 FEET,  1.25 INCHES' \
  15 'TOTAL WIRE LENGTH OF DRI. IS: 140 FEET,  5.03 INCHES' \
  16 'DRILL HOLE IN DRI. SPIDER AT:  24 FEET,  9.87 INCHES' \
  19 '         BOOM LENGTH IS:  16 FEET,  6.04 INCHES' \
  20 '         **************************************' \
  22 "$question"

# The copy leaves the screen as it was, so the frame above is the screen after it too.
sed 's/$/\r/' >"$work/copy.want" <<'TEXT'
THE FREQUENCY IN MHZ IS:  7.150


                   REFLECTOR DIMENSIONS
                   ********************

SIDE LENGTH OF REFLECTOR IS:   36 FEET,  1.00 INCHES
TOTAL WIRE LENGTH OF REFL IS: 144 FEET,  4.02 INCHES
DRILL HOLE IN REFL SPIDER AT:  25 FEET,  6.18 INCHES


                    DRIVEN DIMENSIONS
                    *****************

SIDE LENGTH OF DRIVEN IS:      35 FEET,  1.25 INCHES
TOTAL WIRE LENGTH OF DRI. IS: 140 FEET,  5.03 INCHES
DRILL HOLE IN DRI. SPIDER AT:  24 FEET,  9.87 INCHES


         BOOM LENGTH IS:  16 FEET,  6.04 INCHES
         **************************************
TEXT
if cmp -s "$work/copy.want" "$work/copy.prn"; then
  echo "ok hard-copy"
else
  fail "hard-copy: the printed copy differs"
  diff -u <(od -c "$work/copy.want") <(od -c "$work/copy.prn" 2>&1) | head -20
fi

expect_frame "$work/run.frames" 8 second-rerun 20 "$rerun"
if frame "$work/run.frames" 9 | grep -q 'EXIT TO SYSTEM'; then
  echo "ok back-to-menu"
else
  fail "back-to-menu: the last frame is not the menu"
fi

# A frequency so small that a length does not fit a single ends in the fatal report.
printf '6\r1E-37\r' | "$program" >"$work/overflow.frames" 2>"$work/overflow.err"
status=$?
if [ "$status" -ne 1 ]; then
  fail "overflow: exit status $status"
elif ! grep -Eq '^Overflow in module VORTELAN at address [0-9A-F]{4}:[0-9A-F]{4}$' "$work/overflow.err"; then
  fail "overflow: stderr:"
  cat "$work/overflow.err"
else
  echo "ok overflow"
fi
echo "quad passed"
