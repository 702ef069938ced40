# Editing the frequency entry of the dipole screen: in a real terminal with the
# terminal's own keys under three TERM values, and from a key file with the Ctrl
# equivalents; Ctrl-C ends with "*Break*" behind the typed line and status 130.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

PROMPT="INPUT DESIRED CENTER FREQUENCY IN MHZ.:  "
SHADE=$'\u2592'

# The entry row once it reads PROMPT followed by TEXT.
wait_entry() {
  e2e_poll 10 entry_is "$1" || fail "row 3 never read [$PROMPT$1], it reads [$(screen_row 3)]"
}
entry_is() { [ "$(screen_row 3)" = "$PROMPT$1" ]; }

# The cursor's column (1-based) on row 3, once it stands there.
expect_cursor_col() {
  local want="$(($1 - 1)) 2"
  e2e_poll 5 cursor_is "$want" ||
    fail "cursor at [$(tm display-message -p -t "$E2E_SESSION" '#{cursor_x} #{cursor_y}')], expected column $1 of row 3"
}
bells() { cat "$E2E_DIR/out" 2>/dev/null | tr -cd '\007' | wc -c; }
bells_are() { [ "$(bells)" -eq "$1" ]; }
cursor_is() { [ "$(tm display-message -p -t "$E2E_SESSION" '#{cursor_x} #{cursor_y}')" = "$1" ]; }

for term in xterm-256color tmux-256color screen-256color; do
  start_program -t "$term"
  wait_for "YOU DESIRE:"
  send_text 1
  wait_for "MHZ.:"
  send_text "4.25x"
  wait_entry "4.25x$SHADE$SHADE"
  expect_cursor_col 47
  send_keys BSpace
  wait_entry "4.25 $SHADE$SHADE"
  # Ins at Home inserts; Del removes under the cursor.
  send_keys Home IC
  send_text 1
  wait_entry "14.25$SHADE$SHADE"
  expect_cursor_col 43
  send_keys End Left DC
  wait_entry "14.2 $SHADE$SHADE"
  expect_cursor_col 46
  # Word moves: back to the 2, back to the 14, on to the 2; overwrite it.
  send_keys C-Left
  expect_cursor_col 45
  send_keys C-Left
  expect_cursor_col 42
  send_keys C-Right
  expect_cursor_col 45
  send_text 3
  wait_entry "14.3 $SHADE$SHADE"
  # Keys that only sound the bell, once each, then keys that do nothing at all; the 7
  # typed after them shows that they have all been read.
  tm pipe-pane -O -t "$E2E_SESSION" "cat > $(printf %q "$E2E_DIR/out")"
  send_keys Up Down PPage NPage BTab C-Home C-PPage C-NPage M-a M-1 M-- M-= \
    S-F1 C-F5 M-F10 S-F11 C-F12 C-g C-l C-^ C-_ C-@
  e2e_poll 5 bells_are 22 || fail "$(bells) bells for 22 bell keys under $term"
  send_keys F1 F10 F11 F12 C-j
  send_text 7
  wait_entry "14.37$SHADE$SHADE"
  tm pipe-pane -t "$E2E_SESSION"
  expect_eq 22 "$(bells)" "bells after the keys that do nothing under $term"
  send_keys BSpace
  wait_entry "14.3 $SHADE$SHADE"
  send_keys Enter
  wait_for "NECESSARY DIPOLE LENGTH IS:   32.00 FEET,   8.73 INCHES"
  send_text n
  wait_for "YOU DESIRE:"

  # Ctrl-C with the cursor moved back onto the 1: "*Break*" stands behind the 4.
  send_text 1
  wait_for "MHZ.:"
  send_text 14
  wait_entry "14$SHADE$SHADE$SHADE$SHADE$SHADE"
  send_keys Left Left C-c
  wait_for "*Break*"
  expect_eq "${PROMPT}14*Break*" "$(screen_row 3)" "row 3 after Ctrl-C under $term"
  wait_for "Hit any key to return to system"
  sleep 1  # keys typed during the pause are discarded
  send_text x
  expect_eq 130 "$(wait_exit)" "status after Ctrl-C under $term"
  expect_stty_restored
done

# A key file: Ctrl-U empties the line, Ctrl-] moves left, Ctrl-E cuts the rest, Ctrl-K
# goes home and Ctrl-R inserts; the cells of the cut text turn blank, not shaded.
printf '1xyz\0254.299\035\035\005\013\0221\rn9' >"$WORK/keys"
"$VORTELAN" <"$WORK/keys" >"$WORK/frames" 2>"$WORK/err"
expect_eq 0 "$?" "status of the key file"
grep -qxF "${PROMPT}14.2 $SHADE$SHADE" "$WORK/frames" ||
  fail "no frame shows the edited entry: $(cat "$WORK/frames")"
grep -qF "NECESSARY DIPOLE LENGTH IS:   32.00 FEET,  11.49 INCHES" "$WORK/frames" ||
  fail "no frame shows the result for 14.2: $(cat "$WORK/frames")"

# Ctrl-C from a key file is a break; the end of the file inside a line is fatal.
printf '114\035\003' | "$VORTELAN" >"$WORK/frames" 2>"$WORK/err"
expect_eq 130 "$?" "status of a key file with Ctrl-C"
grep -qxF "${PROMPT}14*Break*" "$WORK/frames" || fail "no *Break* behind 14: $(cat "$WORK/frames")"
printf '114' | "$VORTELAN" >"$WORK/frames" 2>"$WORK/err"
expect_eq 1 "$?" "status at the end of a key file inside a line"
grep -qF "Input past end of file" "$WORK/err" || fail "stderr: $(cat "$WORK/err")"

echo "ok"
