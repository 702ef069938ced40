# A terminal smaller than 80x25 shows the part of the screen that holds the writing
# position, with the note below it: on the dipole screen, after eight refused entries
# the live prompt (no entry field now) has moved to row 24, and what is typed there
# stays in sight.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

PROMPT="INPUT DESIRED CENTER FREQUENCY IN MHZ.:  "

cursor() { tm display-message -p -t "$E2E_SESSION" '#{cursor_x} #{cursor_y}'; }
cursor_is() { [ "$(cursor)" = "$1" ]; }
row_is() { [ "$(screen_row "$1")" = "$2" ]; }
# Terminal row ROW reads TEXT, and the cursor stands at terminal column COL of it.
expect_typing() {
  local row=$1 col=$2 text=$3
  e2e_poll 10 row_is "$row" "$text" ||
    fail "terminal row $row reads [$(screen_row "$row")], expected [$text]"
  e2e_poll 5 cursor_is "$((col - 1)) $((row - 1))" ||
    fail "cursor at [$(cursor)] (0-based), expected column $col of terminal row $row"
}

# Menu key 1, then eight refused entries: the ninth prompt stands on screen row 24.
refuse_eight() {
  wait_for "YOU DESIRE:"
  send_text 1
  wait_for "MHZ.:"
  for _ in 1 2 3 4 5 6 7 8; do
    send_text x
    send_keys Enter
  done
}

for size in 80x24 80x20; do
  lines=${size#*x}
  start_program -s "$size"
  refuse_eight
  # The view ends one row above the note, on the prompt's row.
  expect_typing $((lines - 1)) 42 "${PROMPT%  }"
  expect_eq " Enlarge the terminal to 80x25 (now $size)" "$(screen_row "$lines")" "the note at $size"
  expect_eq "Redo from start" "$(screen_row $((lines - 2)))" "the row above the prompt at $size"
  send_text "14.2"
  expect_typing $((lines - 1)) 46 "${PROMPT}14.2"
  # Enlarged, the whole screen is back: the prompt on its own row 24, no note.
  resize 80 25
  wait_gone "Enlarge the terminal"
  expect_typing 24 46 "${PROMPT}14.2"
  expect_eq "Redo from start" "$(screen_row 23)" "row 23 once enlarged from $size"
  # Smaller again, and the result: the view follows the writing position down.
  resize 80 "$lines"
  wait_for "Enlarge the terminal"
  send_keys Enter
  wait_for "ANOTHER"
  send_text n
  exit_from_menu
done

# 70 columns: the view also moves sideways to hold the cursor.
start_program -s 70x25
refuse_eight
expect_typing 24 42 "${PROMPT%  }"
long="abcdefghijklmnopqrstuvwxyz0123"
send_text "$long"
# The cursor in screen column 72 is the terminal's last column; the row starts at 3.
expect_typing 24 70 "${PROMPT:2}$long"
expect_eq " Enlarge the terminal to 80x25 (now 70x25)" "$(screen_row 25)" "the note at 70x25"
send_keys Escape
expect_typing 24 42 "${PROMPT%  }"
send_text "7.1"
send_keys Enter
wait_for "ANOTHER"
send_text n
exit_from_menu

echo "ok"
