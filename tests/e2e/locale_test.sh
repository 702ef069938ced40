#!/usr/bin/env bash
# Numbers are written and read the same in every locale, and keys fold case in ASCII:
# a tour of every design (the quad's hard copy too) gives the same frames and copy under
# a locale with a multi-byte decimal separator (ps_AF), a comma (de_DE) and Turkish case
# rules (tr_TR) as under C.UTF-8; on the terminal the same, and Alt+I is a key in tr_TR.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

# The locales are built here, from the sources of Debian's locales package.
export LOCPATH=$WORK/locales
mkdir -p "$LOCPATH"
locales=(ps_AF de_DE tr_TR)
for l in "${locales[@]}"; do
  localedef -i "$l" -f UTF-8 "$LOCPATH/$l.UTF-8" 2>"$WORK/localedef.err" ||
    fail "cannot build $l.UTF-8: $(cat "$WORK/localedef.err")"
done
[ "$(LC_ALL=ps_AF.UTF-8 locale decimal_point)" = "٫" ] || fail "ps_AF.UTF-8 is not in use"
[ "$(LC_ALL=de_DE.UTF-8 locale decimal_point)" = "," ] || fail "de_DE.UTF-8 is not in use"

tour='1''14.2\r''y''7.1\r''n''2''14.2\r''n''3''7.1\r''20\r''n''4''14.2\r''n''5''14.2\r''n'
tour+='7''14.2\r''n''6''\r''14.25\r''y''n''9'

# tour_under LOCALE: the frames and the printed copy in $WORK/LOCALE.*.
tour_under() {
  printf "$tour" | LC_ALL=$1 VORTELAN_LPT1="$WORK/$1.prn" "$VORTELAN" >"$WORK/$1.frames" \
    2>"$WORK/$1.err" || fail "the tour under $1 ended with $?: $(cat "$WORK/$1.err")"
}

tour_under C.UTF-8
grep -qF 'NECESSARY DIPOLE LENGTH IS:   32.00 FEET,  11.49 INCHES' "$WORK/C.UTF-8.frames" ||
  fail "the reference tour has not the dipole's numbers"
for l in "${locales[@]}"; do
  tour_under "$l.UTF-8"
  cmp "$WORK/C.UTF-8.frames" "$WORK/$l.UTF-8.frames" || fail "frames differ under $l.UTF-8"
  cmp "$WORK/C.UTF-8.prn" "$WORK/$l.UTF-8.prn" || fail "the hard copy differs under $l.UTF-8"
done

# On the terminal: the numbers of a result, and Alt+I (Esc, then I), an extended key,
# which at the another-frequency question goes back to the menu.
for l in "${locales[@]}"; do
  start_program -e "LC_ALL=$l.UTF-8" -e "LOCPATH=$LOCPATH"
  wait_for "YOU DESIRE:"
  send_text 1
  wait_for "IN MHZ.:"
  send_text 14.2
  send_keys Enter
  wait_for "(Y OR N)?"
  expect_at 5 28 "   32.00 FEET,  11.49 INCHES"
  send_keys M-I
  wait_for "YOU DESIRE:"
  exit_from_menu
  tm kill-session -t "$E2E_SESSION"
done
echo "locales: ${locales[*]}: the same frames, copy and keys as in C.UTF-8"
