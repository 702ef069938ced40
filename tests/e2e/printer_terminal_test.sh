# The printer's ends in a real terminal: a failing device ends through the report and
# the closing prompt, a failing spooler command is told after the screen is given
# back, and neither leaves the terminal changed.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

# Menu, introduction and frequency, up to the hard-copy question.
to_hard_copy_question() {
  wait_for "YOU DESIRE:"
  send_text 6
  wait_for "ENTER <CR> TO CONTINUE"
  send_keys Enter
  wait_for "14.025"
  send_text 14.25
  send_keys Enter
  wait_for "HARD COPY"
}

# Out of paper at the first byte: the report under the screen, the prompt, one key.
start_program -e VORTELAN_LPT1=/dev/full
to_hard_copy_question
send_text y
wait_for "Hit any key to return to system"
screen_text | grep -Eq "^Out of paper in module VORTELAN at address [0-9A-F]{4}:[0-9A-F]{4}$" ||
  fail "no report line on the screen"
# Keys that come during the pause before the wait are discarded: press until it ends.
for _ in $(seq 50); do
  [ -f "$E2E_DIR/status" ] && break
  send_text x
  sleep 0.2
done
expect_eq 1 "$(wait_exit)" "status after Out of paper"
expect_stty_restored
program_stderr | grep -qx "vortelan: printer /dev/full: No space left on device" ||
  fail "no reason on stderr"

# A spooler that refuses the job: the program goes on, and says so once it has ended.
start_program -e "VORTELAN_LPT1=|cat >/dev/null; echo 'lp: no default destination' >&2; exit 1"
to_hard_copy_question
send_text y
wait_for "rerun the program"
send_text n
wait_for "YOU DESIRE:"
send_text 9
expect_eq 1 "$(wait_exit)" "status after a failing spooler"
expect_stty_restored
expect_eq 'vortelan: printer command "cat >/dev/null; echo '"'"'lp: no default destination'"'"' >&2; exit 1" failed: lp: no default destination' \
  "$(program_stderr)" "stderr after a failing spooler (the command's own stderr is kept)"

echo "ok"
