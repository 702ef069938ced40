#!/usr/bin/env bash
# SIGTERM, SIGHUP, SIGINT and SIGQUIT at each kind of wait: the menu, line input, the
# quad's error pause and the closing prompt of a fatal end. Each gives 128 + the signal
# and the terminal settings as they were.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

declare -A number=([TERM]=15 [HUP]=1 [INT]=2 [QUIT]=3)

# Brings a fresh run to the named wait.
reach() {
  start_program
  wait_for "YOU DESIRE:"
  case $1 in
    menu) ;;
    line)
      send_text 1
      wait_for "IN MHZ.:"
      send_text 14
      wait_for "MHZ.:  14"
      ;;
    pause)
      send_text 6
      wait_for "ENTER <CR> TO CONTINUE"
      send_keys Enter
      wait_for "TO USE IN MHZ?"
      send_text 0
      send_keys Enter
      wait_for "Error in data entry"
      ;;
    prompt)
      send_text 1
      wait_for "IN MHZ.:"
      send_keys C-c
      wait_for "Hit any key to return to system"
      ;;
  esac
}

for place in menu line pause prompt; do
  for sig in TERM HUP INT QUIT; do
    reach "$place"
    send_signal "$sig"
    expect_eq $((128 + ${number[$sig]})) "$(wait_exit)" "status after SIG$sig at the $place"
    expect_stty_restored
    if grep -qE 'Sanitizer|runtime error:' "$E2E_DIR/stderr"; then
      fail "sanitizer report after SIG$sig at the $place"
    fi
    tm kill-session -t "$E2E_SESSION"
  done
done
# Started under nohup (SIGHUP inherited as ignored), a hang-up signal leaves it running;
# the signals that were not ignored still end it.
start_program -g HUP
wait_for "YOU DESIRE:"
send_signal HUP
# The signal is dealt with before any key that follows it is read.
send_text 1
wait_for "IN MHZ.:"
send_keys Escape
sleep 0.1
send_signal TERM
expect_eq 143 "$(wait_exit)" "status after SIGHUP under nohup, then SIGTERM"
expect_stty_restored
tm kill-session -t "$E2E_SESSION"

echo "signals: 4 signals at 4 waits, each 128 + signal, terminal restored; SIGHUP ignored under nohup"
