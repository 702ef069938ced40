# Scripted runs: keys from a pipe, frames on a redirected standard output.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

menu_frame() {
  cat <<'FRAME'
                       VORTELAN
              WIRE ANTENNA DIMENSION CALCULATOR
                 FOR THE RADIO AMATEUR


CALCULATIONS ARE AVAILABLE FOR THE FOLLOWING ANTENNA TYPES:

         1.  HALF WAVE DIPOLE
         2.  THREE ELEMENT YAGI
         3.  INVERTED VEE
         4.  FULL WAVE LOOP
         5.  VERTICAL
         6.  QUAD
         7.  DELTA LOOP

         9.  EXIT TO SYSTEM



ENTER THE NUMBER OF THE ANTENNA TYPE YOU DESIRE:





FRAME
  printf '\f\n'
}

# 9 ends with one frame, the menu, and nothing else; no escape sequence in it.
printf 9 | "$VORTELAN" >"$WORK/out" 2>"$WORK/err"
expect_eq 0 "$?" "status of printf 9 | vortelan"
cmp -s <(menu_frame) "$WORK/out" || fail "the frames differ from one menu frame: $(cat -A "$WORK/out")"
expect_eq "" "$(cat "$WORK/err")" "stderr of printf 9 | vortelan"

# The program reads only the keys it takes: the rest of its input stays for the next
# reader, from a pipe and from a file.
expect_eq "rest" "$(printf '9rest' | { "$VORTELAN" >/dev/null; cat; })" "input left after 9, pipe"
printf '114.2\rn9rest' >"$WORK/keys"
expect_eq "rest" "$({ "$VORTELAN" >/dev/null; cat; } <"$WORK/keys")" "input left after 9, file"

# The end of the input at the menu's key poll ends quietly with status 0; a redrawn menu
# that looks the same is no second frame.
for input in x "" "8x0"; do
  printf '%s' "$input" | "$VORTELAN" >"$WORK/out" 2>"$WORK/err"
  expect_eq 0 "$?" "status of printf '$input' | vortelan"
  cmp -s <(menu_frame) "$WORK/out" || fail "frames of '$input': $(cat -A "$WORK/out")"
  expect_eq "" "$(cat "$WORK/err")" "stderr of printf '$input' | vortelan"
done

# Keys typed at a terminal while the frames go to a file: the terminal gives each key at
# once and without echo (Enter as 13), and gets its settings back at every end.
program=$VORTELAN
VORTELAN=$WORK/frames_to_file.sh
printf '#!/bin/sh\nexec %q >"$FRAMES"\n' "$program" >"$VORTELAN"
chmod +x "$VORTELAN"
in_byte_mode() { stty -F "$(tm display-message -p -t "$E2E_SESSION" '#{pane_tty}')" -a | grep -q -- -icanon; }

start_program -e FRAMES="$WORK/typed.frames"
e2e_poll 10 in_byte_mode || fail "the terminal was not switched to byte input"
send_keys 1
send_text 14.2
send_keys Enter
send_keys n
send_keys 9
expect_eq 0 "$(wait_exit)" "status after keys typed at the terminal"
expect_stty_restored
grep -qx "NECESSARY DIPOLE LENGTH IS:   32.00 FEET,  11.49 INCHES" "$WORK/typed.frames" ||
  fail "no dipole result among the frames: $(cat "$WORK/typed.frames")"
expect_eq "" "$(screen_text | tr -d '[:space:]')" "the terminal's screen (no echo)"

start_program -e FRAMES="$WORK/interrupted.frames"
e2e_poll 10 in_byte_mode || fail "the terminal was not switched to byte input"
send_keys C-c
expect_eq 130 "$(wait_exit)" "status after Ctrl-C typed at the terminal"
expect_stty_restored

echo "ok"
