#!/usr/bin/env bash
# One scripted tour of every screen under valgrind memcheck: no error, no leak.
#   valgrind_tour_test.sh path/to/vortelan
set -uo pipefail
bin=$1
if grep -qa __asan_init "$bin"; then
  echo "valgrind tour: skipped for a sanitizer build"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every menu entry with an accepted entry, refused entries, an overflow report line,
# the quad's error pause, an invalid answer, two hard copies and a rerun, then the exit entry.
printf '%b' \
  '1' '7.15 MHZ\r' '1E39\r' '14.2\r' 'y' '0.5\r' '7.1\r' 'n' \
  '2' '14.2\r' 'n' \
  '3' '7.1\r' '30\r' 'n' \
  '4' '1.01\r' 'n' \
  '5' '14.2\r' 'n' \
  '7' '14.2\r' 'n' \
  '6' '\r' '0\r' '14.2\r' 'x' 'y' 'Y' '21.2\r' 'y' 'n' \
  '8' '\033' '9' >"$work/keys"

VORTELAN_LPT1=$work/lpt valgrind -q --error-exitcode=99 --leak-check=full \
  --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
  "$bin" <"$work/keys" >"$work/frames" 2>"$work/err"
status=$?
if [ "$status" -ne 0 ]; then
  echo "valgrind tour: status $status" >&2
  cat "$work/err" >&2
  exit 1
fi
copies=$(grep -c 'THE FREQUENCY IN MHZ IS:' "$work/lpt" 2>/dev/null)
if [ "$copies" != 2 ]; then
  echo "valgrind tour: expected two hard copies on paper, found ${copies:-none}" >&2
  exit 1
fi
echo "valgrind tour: $(grep -c $'^\f$' "$work/frames") frames, two copies, no error, no leak"
