# A terminal smaller than 80x25 shows what fits around the writing position and says
# so; enlarged again, the menu is whole and right, and the program goes on as before.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

for term in xterm-256color screen-256color; do
  start_program -t "$term"
  wait_for "YOU DESIRE:"
  resize 60 20
  wait_for "Enlarge the terminal to 80x25"
  # The view holds the prompt's row 20 above the note: screen rows 2 to 20.
  expect_at 1 15 "WIRE ANTENNA DIMENSION CALCULATOR"
  expect_at 7 10 "1." 15
  expect_at 19 1 "ENTER THE NUMBER OF THE ANTENNA TYPE YOU DESIRE:" 15
  resize 80 25
  wait_gone "Enlarge the terminal to 80x25"
  expect_at 1 24 "VORTELAN" 14
  expect_at 16 10 "9" 27
  expect_at 16 12 "  EXIT TO SYSTEM" 14
  expect_at 20 1 "ENTER THE NUMBER OF THE ANTENNA TYPE YOU DESIRE:" 15
  for row in 21 22 23 24 25; do expect_eq "" "$(screen_row $row)" "row $row after the resize"; done
  send_text 9
  expect_eq 0 "$(wait_exit)" "status after the resize under $term"
  expect_stty_restored
done

start_program -s 40x10
wait_for "Enlarge the terminal to 80x25"
resize 100 30
wait_gone "Enlarge the terminal to 80x25"
expect_at 1 24 "VORTELAN" 14
expect_at 20 1 "ENTER THE NUMBER OF THE ANTENNA TYPE YOU DESIRE:" 15
send_text 9
expect_eq 0 "$(wait_exit)" "status after starting small"
expect_stty_restored

# Keys from a pipe that stays open: a resize is followed all the same.
mkfifo "$WORK/keys"
start_program -i "$WORK/keys"
exec 3>"$WORK/keys"
wait_for "YOU DESIRE:"
resize 70 22
wait_for "Enlarge the terminal to 80x25"
resize 80 25
wait_gone "Enlarge the terminal to 80x25"
expect_at 16 12 "  EXIT TO SYSTEM" 14
printf 9 >&3
expect_eq 0 "$(wait_exit)" "status with keys from a pipe"
exec 3>&-
expect_stty_restored

echo "ok"
