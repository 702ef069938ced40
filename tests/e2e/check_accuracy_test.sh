# The check's answers against nec2c's full sweep for every design at three bands
# (the comparison in check_accuracy_test.py).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

command -v nec2c >/dev/null || fail "nec2c is not installed (make test installs it)"
export TMPDIR="$WORK"
python3 "$(dirname "${BASH_SOURCE[0]}")/check_accuracy_test.py" "$VORTELAN" || fail "the check differs from the full sweep"
echo "check accuracy: all passed"
