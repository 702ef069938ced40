# The quad screen in a real terminal, in its colours: introduction, a refused frequency
# with its message and pause, the report, an invalid answer to the hard-copy question,
# the rerun in yellow without the introduction, and back to the menu and out.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

row_reads() { [ "$(screen_row "$1")" = "$2" ]; }

start_program
wait_for "YOU DESIRE:"
send_text 6
wait_for "ENTER <CR> TO CONTINUE"
expect_at 1 1 "***** MESKO - TWO ELEMENT QUAD DESIGN *****" 11
expect_at 10 1 "THE FOLLOWING PROGRAM IS FOR A TWO ELEMENT QUAD WITH A FEED IMPEDANCE" 14
expect_at 15 1 "AND THE REFLECTOR.  THE OPTIMUM BOOM LENGTH WILL ALSO BE GIVEN." 14
expect_at 17 1 "ENTER <CR> TO CONTINUE" 14

send_keys Enter
wait_for "For example: 14.025"
expect_at 11 1 "WHAT IS THE FREQUENCY TO USE IN MHZ? ▒▒▒▒▒▒▒" 14
expect_at 14 25 "For example: 14.025" 14

# A refused frequency: the message stands for about a second, then a fresh screen.
send_text 0
send_keys Enter
wait_for "Error in data entry. Try again...."
expect_at 12 10 "Error in data entry. Try again...." 14
wait_gone "Error in data entry" 5
expect_at 11 1 "WHAT IS THE FREQUENCY TO USE IN MHZ? ▒▒▒▒▒▒▒" 14

send_text 14.25
send_keys Enter
wait_for "DO YOU WANT A HARD COPY OUTPUT (Y/N)?"
expect_at 1 15 "DESIGN FREQUENCY IS: 14.25 MHZ" 14
expect_at 3 20 "REFLECTOR DIMENSIONS" 14
expect_at 6 1 "SIDE LENGTH OF REFLECTOR IS:   18 FEET,  1.26 INCHES" 14
expect_at 14 1 "SIDE LENGTH OF DRIVEN IS:      17 FEET,  7.36 INCHES" 14
expect_at 19 10 "BOOM LENGTH IS:   8 FEET,  3.36 INCHES" 14
expect_at 20 10 "**************************************" 14
expect_at 22 1 "DO YOU WANT A HARD COPY OUTPUT (Y/N)?" 14

send_text x
e2e_poll 10 row_reads 23 "DO YOU WANT A HARD COPY OUTPUT (Y/N)?" ||
  fail "the question was not asked again on row 23"
# The message and the question asked again have scrolled the report up by two rows.
expect_at 1 20 "REFLECTOR DIMENSIONS" 14
expect_at 21 1 "INVALID ENTRY, TRY AGAIN." 14
expect_at 23 1 "DO YOU WANT A HARD COPY OUTPUT (Y/N)?" 14

send_text n
wait_for "Do you want to rerun the program (Y/N)?"
expect_at 20 15 "Do you want to rerun the program (Y/N)?" 14

send_text Y
wait_for "For example: 14.025"
expect_at 14 25 "For example: 14.025" 14
expect_at 11 1 "WHAT IS THE FREQUENCY TO USE IN MHZ? ▒▒▒▒▒▒▒" 14
send_text 7.15
send_keys Enter
wait_for "DO YOU WANT A HARD COPY OUTPUT (Y/N)?"
expect_at 6 1 "SIDE LENGTH OF REFLECTOR IS:   36 FEET,  1.00 INCHES" 14

send_text N
wait_for "Do you want to rerun the program (Y/N)?"
send_keys Escape
exit_from_menu

echo "ok"
