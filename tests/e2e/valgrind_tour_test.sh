#!/usr/bin/env bash
# One scripted tour of every screen under valgrind memcheck: no error, no leak.
#   valgrind_tour_test.sh path/to/vortelan
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"
bin=$VORTELAN
if grep -qa __asan_init "$bin"; then
  echo "valgrind tour: skipped for a sanitizer build"
  exit 0
fi
work=$WORK

source "$(dirname "$0")/tour.sh"
tour_keys >"$work/keys"

VORTELAN_LPT1=$work/lpt valgrind -q --error-exitcode=99 --leak-check=full \
  --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
  "$bin" <"$work/keys" >"$work/frames" 2>"$work/err"
status=$?
if [ "$status" -ne 0 ]; then
  fail "valgrind tour: status $status: $(cat "$work/err")"
fi
copies=$(grep -c 'THE FREQUENCY IN MHZ IS:' "$work/lpt" 2>/dev/null)
if [ "$copies" != 2 ]; then
  fail "valgrind tour: expected two hard copies on paper, found ${copies:-none}"
fi
echo "valgrind tour: $(grep -c $'^\f$' "$work/frames") frames, two copies, no error, no leak"
