# Key scripts of scripted runs that visit every screen. Sourced, not a test itself.
#
#   tour_keys        every menu entry with an accepted entry, refused entries, an
#                    overflow report line, the quad's error pause, an invalid answer,
#                    two hard copies and a rerun, then the exit entry
#   boundary_keys    the designs at the frequencies and heights where the arithmetic
#                    is closest to its limits: overflowing fields, the largest and
#                    smallest values, and inverted vee heights whose difference of
#                    squares needs the x87's own rounding
#   overflow_keys N  the N-th of the runs that end in the fatal "Overflow" (N from 1
#                    to $overflow_runs)

tour_keys() {
  printf '%b' \
    '1' '7.15 MHZ\r' '1E39\r' '14.2\r' 'y' '0.5\r' '7.1\r' 'n' \
    '2' '14.2\r' 'n' \
    '3' '7.1\r' '30\r' 'n' \
    '4' '1.01\r' 'n' \
    '5' '14.2\r' 'n' \
    '7' '14.2\r' 'n' \
    '6' '\r' '0\r' '14.2\r' 'x' 'y' 'Y' '21.2\r' 'y' 'n' \
    '8' '\033' '9'
}

boundary_keys() {
  local design f
  for design in 1 2 4 5 7; do
    printf '%s' "$design"
    for f in 1 1.0049999 1.005 1.0050001 1.05 1.0500001 1.068 1.08 1.2 14.025 39.000004 \
      1E8 1E30 3.402823E38; do
      printf '%s\ry' "$f"
    done
    printf '1\rn'
  done
  # The inverted vee: frequency and height, and a height it can reach after one it
  # cannot. The last pairs are those where a 53- or 113-bit difference of the squares
  # would round to another single than the x87's.
  local entry
  printf 3
  for entry in '1\r234' '1\r0' '1\r-100' '14.2\r20\r10' '1\r1E19\r1' '1E30\r1E-30' \
    '20.3723431\r0.000896121026' '9.40520668\r0.000983424601' '4.17023993\r0.0112817883' \
    '7.90380287\r7.86419878E-06' '14.7348528\r4.59449366E-05' '4.86876011\r0.000122308498'; do
    printf '%b\ry' "$entry"
  done
  printf '1\r1\rn'
  # The quad, from its largest lengths to its smallest frequencies short of overflow.
  local q
  for q in 1 0.258 1E-30 3.1E-36 1.0049999 3.402823E38 14.25; do
    printf '6\r%s\rnn' "$q"
  done
  printf 9
}

overflow_runs=2
overflow_keys() {
  case $1 in
    1) printf '31\r1.9E19\r' ;;  # the vee's squared ground distance
    2) printf '6\r3E-36\r' ;;     # the quad's total reflector wire
  esac
}
