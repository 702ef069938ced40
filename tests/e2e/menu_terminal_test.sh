# The main menu in a real terminal: its texts at their columns in their colours, under
# the terminal types that differ most in what they know; 9 ends it and gives the
# terminal back as it was.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

expect_menu() {
  expect_at 1 24 "VORTELAN" 14
  expect_at 2 15 "WIRE ANTENNA DIMENSION CALCULATOR" 12
  expect_at 3 18 "FOR THE RADIO AMATEUR" 11
  expect_at 6 1 "CALCULATIONS ARE AVAILABLE FOR THE FOLLOWING ANTENNA TYPES:" 15
  local row=8 entry number label
  local numbers=(15 14 13 12 11 15 14)
  local labels=("HALF WAVE DIPOLE" "THREE ELEMENT YAGI" "INVERTED VEE" "FULL WAVE LOOP"
    "VERTICAL" "QUAD" "DELTA LOOP")
  for entry in 0 1 2 3 4 5 6; do
    expect_at $row 10 "$((entry + 1))." "${numbers[entry]}"
    expect_at $row 12 "  ${labels[entry]}" 10
    row=$((row + 1))
  done
  expect_at 16 10 "9" 27
  expect_at 16 11 "." 11
  expect_at 16 12 "  EXIT TO SYSTEM" 14
  for row in 4 5 7 15 17 18 19; do
    expect_eq "" "$(screen_row $row)" "row $row"
  done
  # The prompt is yellow on the first pass and bright white on every later one.
  expect_at 20 1 "ENTER THE NUMBER OF THE ANTENNA TYPE YOU DESIRE:" 15
}

for term in xterm-256color screen-256color; do
  start_program -t "$term"
  wait_for "YOU DESIRE:"
  sleep 0.3  # a few passes of the prompt
  expect_menu
  expect_eq 0 "$(tm display-message -p -t "$E2E_SESSION" '#{cursor_flag}')" "cursor shown"
  # Idle, the program sends nothing, though the menu's loop writes its prompt on every pass.
  tm pipe-pane -O -t "$E2E_SESSION" "cat > $(printf %q "$E2E_DIR/idle")"
  sleep 1
  tm pipe-pane -t "$E2E_SESSION"
  expect_eq 0 "$(wc -c <"$E2E_DIR/idle")" "bytes sent while idle under $term"
  # Keys that are no entry draw the whole menu again.
  send_keys 8 x Enter Up F1 C-Left
  wait_for "YOU DESIRE:"
  expect_menu
  send_text 9
  expect_eq 0 "$(wait_exit)" "status after 9 under $term"
  expect_stty_restored
  expect_modes_restored
  expect_eq "" "$(program_stderr)" "stderr after 9 under $term"
done

# Eight colours: the bright ones come as bold; the menu reads the same.
start_program -t xterm
wait_for "YOU DESIRE:"
sleep 0.3
expect_menu
screen_colours | grep -q $'\e\\[9[0-7]m' && fail "bright colours beyond eight under TERM=xterm"
send_text 9
expect_eq 0 "$(wait_exit)" "status under TERM=xterm"

# NO_COLOR: no colour at all, brightness as bold, blinking kept.
start_program -e NO_COLOR=1
wait_for "YOU DESIRE:"
screen_colours | grep -qE $'\e\\[([0-9;]*;)?(3[0-7]|9[0-7]|38;)' && fail "colours under NO_COLOR"
expect_at 1 24 "VORTELAN" 15
expect_at 8 10 "1.  HALF WAVE DIPOLE" 15
expect_at 16 10 "9" 31
send_text 9
expect_eq 0 "$(wait_exit)" "status under NO_COLOR"

# With keys from a pipe the screen is still the terminal's.
printf 9 >"$WORK/nine"
start_program -i "$WORK/nine"
expect_eq 0 "$(wait_exit)" "status with keys from a pipe"
expect_stty_restored

echo "ok"
