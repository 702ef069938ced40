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

# The end of the input at the menu's key poll ends quietly with status 0; a redrawn menu
# that looks the same is no second frame.
for input in x "" "8x0"; do
  printf '%s' "$input" | "$VORTELAN" >"$WORK/out" 2>"$WORK/err"
  expect_eq 0 "$?" "status of printf '$input' | vortelan"
  cmp -s <(menu_frame) "$WORK/out" || fail "frames of '$input': $(cat -A "$WORK/out")"
  expect_eq "" "$(cat "$WORK/err")" "stderr of printf '$input' | vortelan"
done

echo "ok"
