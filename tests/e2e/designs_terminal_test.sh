# The dipole and the inverted vee in a real terminal, in their colours: the frequency
# typed over the shaded field, the results, "y" for another frequency, the vee's error
# lines and re-entry, and back to the menu and out.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

prompt="INPUT DESIRED CENTER FREQUENCY IN MHZ.:  "
question="WANT TO TRY ANOTHER FREQUENCY (Y OR N)?"

start_program
wait_for "YOU DESIRE:"

send_text 1
wait_for "HALF WAVE DIPOLE DESIGN"
expect_at 1 1 "***** RUVAN - HALF WAVE DIPOLE DESIGN *****" 11
expect_at 3 1 "${prompt}▒▒▒▒▒▒▒" 10
send_text 14.2
send_keys Enter
wait_for "$question"
expect_at 3 1 "${prompt}14.2▒▒▒" 10
expect_at 5 1 "NECESSARY DIPOLE LENGTH IS:   32.00 FEET,  11.49 INCHES" 14
expect_at 7 1 "ONE ARM IS:   16.00 FEET,   5.75 INCHES" 14
expect_at 22 5 "$question" 13

# "y" is taken without Enter and starts the screen again.
send_text y
wait_gone "$question"
expect_at 3 1 "${prompt}▒▒▒▒▒▒▒" 10
send_text 7.15
send_keys Enter
wait_for "$question"
expect_at 5 1 "NECESSARY DIPOLE LENGTH IS:   65.00 FEET,   5.45 INCHES" 14
expect_at 7 1 "ONE ARM IS:   32.00 FEET,   8.73 INCHES" 14

send_text n
wait_for "YOU DESIRE:"

send_text 3
wait_for "INVERTED VEE DESIGN"
expect_at 1 1 "***** RUVAN - INVERTED VEE DESIGN *****" 11
send_text 14.2
send_keys Enter
wait_for "(IN FEET):"
expect_at 4 1 "INPUT THE HIGHEST POINT ON THE ANTENNA (IN FEET):  ▒▒" 10
send_text 20
send_keys Enter
wait_for "RE-ENTER THE HIGHEST POINT."
expect_at 6 1 "ERROR - YOU CANNOT HAVE THE HIGHEST POINT THAT HIGH FOR  14.2  MHZ.!" 15
expect_at 7 1 "        RE-ENTER THE HIGHEST POINT." 15
# The height is asked again over fresh shade cells; nothing else is cleared.
expect_at 4 1 "INPUT THE HIGHEST POINT ON THE ANTENNA (IN FEET):  ▒▒" 10
expect_at 3 1 "${prompt}14.2▒▒▒" 10
send_text 10
send_keys Enter
wait_for "$question"
expect_at 4 1 "INPUT THE HIGHEST POINT ON THE ANTENNA (IN FEET):  10" 10
expect_at 6 1 "ONE LEG OF THE INVERTED VEE WILL BE:   16.00 FEET,   5.75 INCHES LONG," 14
expect_at 7 1 "AND WILL TOUCH GROUND:   13.00 FEET,   1.17 INCHES FROM THE POLE BASE" 14
expect_at 22 5 "$question" 13

send_keys Escape
exit_from_menu

echo "ok"
