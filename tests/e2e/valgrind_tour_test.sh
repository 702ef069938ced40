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

source "$(dirname "$0")/tour.sh"
tour_keys >"$work/keys"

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
