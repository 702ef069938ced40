# Keys as the terminal sends them, decoded under terminal types that know different
# sequences (screen-256color has no Ctrl-arrows; tmux sends its own Home and End), seen
# through the line editor of the dipole's frequency entry; the entry's cursor and glyphs.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

PROMPT="INPUT DESIRED CENTER FREQUENCY IN MHZ.:  "
# Keys typed during the prompt's pause are discarded: type until one is taken.
key_taken() { send_text x; sleep 0.2; test -f "$E2E_DIR/status"; }

for term in xterm-256color screen-256color tmux-256color; do
  start_program -t "$term"
  wait_for "YOU DESIRE:"
  send_text 1
  wait_for "$PROMPT"
  expect_at 3 42 "▒▒▒▒▒▒▒" 10
  # The cursor shows at the entry, hidden again once it is done.
  expect_eq "1 41 2" "$(tm display-message -p -t "$E2E_SESSION" '#{cursor_flag} #{cursor_x} #{cursor_y}')" \
    "cursor at the entry under $term"
  # Esc clears the line (wait past the escape delay so that it is no Alt).
  send_text 9
  wait_for "${PROMPT}9"
  send_keys Escape
  sleep 0.2
  send_text "4.2 junk"
  send_keys C-Left C-End BSpace Home
  tm pipe-pane -O -t "$E2E_SESSION" "cat > $(printf %q "$E2E_DIR/insert")"
  send_keys IC
  send_text 1
  wait_for "${PROMPT}14.2"
  tm pipe-pane -t "$E2E_SESSION"
  # Insert mode shows a block: the terminal's cursor style where it has one, else its
  # very visible cursor.
  case $term in
    screen-256color) grep -qF $'\e[34l' "$E2E_DIR/insert" || fail "no block cursor under $term" ;;
    *) grep -qF $'\e[1 q' "$E2E_DIR/insert" || fail "no block cursor under $term" ;;
  esac
  # Alt with a letter, Ctrl-Up and a function key change nothing; End and Left move.
  send_keys M-a C-Up F5 End Left Right
  send_keys Enter
  wait_for "NECESSARY DIPOLE LENGTH IS:   32.00 FEET,  11.49 INCHES"
  expect_eq "${PROMPT}14.2" "$(screen_row 3)" "the entry after Esc and the edits"
  expect_eq 0 "$(tm display-message -p -t "$E2E_SESSION" '#{cursor_flag}')" "cursor after the entry"
  send_text n
  wait_for "YOU DESIRE:"
  send_text 9
  expect_eq 0 "$(wait_exit)" "status under $term"
  expect_stty_restored
done

# The console's terminal type binds Ctrl-Z to a key of its own (suspend) and names
# Shift-Tab in a way of its own: Ctrl-Z is still typed, with its glyph, and Shift-Tab
# still sounds the bell.
start_program -t linux
wait_for "YOU DESIRE:"
send_text 1
wait_for "$PROMPT"
send_text 1
send_keys C-z
wait_for "${PROMPT}1→"
tm pipe-pane -O -t "$E2E_SESSION" "cat > $(printf %q "$E2E_DIR/bell")"
send_keys BTab
e2e_poll 5 grep -qF $'\a' "$E2E_DIR/bell" || fail "no bell for Shift-Tab under linux"
tm pipe-pane -t "$E2E_SESSION"
expect_at 3 42 "1→▒▒▒▒▒"
send_keys C-c
wait_for "Hit any key"
e2e_poll 10 key_taken || fail "the closing prompt took no key"
expect_eq 130 "$(wait_exit)" "status after Ctrl-C under linux"
expect_stty_restored

# Outside a UTF-8 locale the shade is the terminal's line-drawing checker board.
start_program -t screen-256color -e LC_ALL=C
wait_for "YOU DESIRE:"
send_text 1
wait_for "$PROMPT"
expect_at 3 42 "aaaaaaa"
screen_colours | sed -n 3p | grep -qF $'\x0eaaaaaaa' || fail "the shade is not drawn as line drawing"
send_keys C-c
wait_for "*Break*"
wait_for "Hit any key"
e2e_poll 10 key_taken || fail "the closing prompt took no key"
expect_eq 130 "$(wait_exit)" "status after Ctrl-C"
expect_stty_restored

echo "ok"
