# Every end gives the terminal back as it was: a caught signal ends with 128 + its
# number, a crash by its signal, and a terminal that cannot be used is a message and
# status 1.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

# A crash (SEGV, ABRT) gives the terminal back before its default action ends the program.
for case in TERM:143 HUP:129 INT:130 QUIT:131 SEGV:139 ABRT:134; do
  sig=${case%:*}
  start_program
  wait_for "YOU DESIRE:"
  send_signal "$sig"
  expect_eq "${case#*:}" "$(wait_exit)" "status after SIG$sig"
  expect_stty_restored
  expect_modes_restored
done

# A signal in insert mode: the block cursor's style is reset on the way out.
start_program
wait_for "YOU DESIRE:"
send_text 1
wait_for "IN MHZ.:"
tm pipe-pane -O -t "$E2E_SESSION" "cat > $(printf %q "$E2E_DIR/bytes")"
send_keys IC
e2e_poll 5 grep -qF $'\e[1 q' "$E2E_DIR/bytes" || fail "no block cursor in insert mode"
send_signal TERM
expect_eq 143 "$(wait_exit)" "status after SIGTERM in line input"
tm pipe-pane -t "$E2E_SESSION"
last_style=$(grep -aoE $'\e\\[[0-9] q' "$E2E_DIR/bytes" | tail -1 | cat -v)
expect_eq '^[[2 q' "$last_style" "the last cursor style sent"
expect_stty_restored
expect_modes_restored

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
