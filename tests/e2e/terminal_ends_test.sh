# Every end gives the terminal back as it was: a caught signal ends with 128 + its
# number, and a terminal that cannot be used is a message and status 1.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

for case in TERM:143 HUP:129 INT:130 QUIT:131; do
  sig=${case%:*}
  start_program
  wait_for "YOU DESIRE:"
  send_signal "$sig"
  expect_eq "${case#*:}" "$(wait_exit)" "status after SIG$sig"
  expect_stty_restored
done

# The same under the terminal type that lacks most keys, after some idle passes.
start_program -t screen-256color
wait_for "YOU DESIRE:"
sleep 0.5
send_signal TERM
expect_eq 143 "$(wait_exit)" "status after SIGTERM under screen-256color"
expect_stty_restored

for term in no-such-terminal dumb; do
  start_program -t "$term"
  expect_eq 1 "$(wait_exit)" "status under TERM=$term"
  expect_stty_restored
  program_stderr | grep -q "vortelan: .*$term" || fail "no message naming $term: [$(program_stderr)]"
done

echo "ok"
