#!/usr/bin/env bash
# 5,000 random keys, extended keys among them, typed at the program in a real terminal
# (tmux). Whenever the program ends it must have ended by the exit entry (0), a fatal
# report (1) or a break (130), with the terminal settings as they were and no sanitizer
# report; then it starts again for the rest of the keys.
# VORTELAN_RANDOM_SEED repeats a run; VORTELAN_RANDOM_KEYS sets its size.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

seed=${VORTELAN_RANDOM_SEED:-$(( (RANDOM << 15) | RANDOM ))}
total=${VORTELAN_RANDOM_KEYS:-5000}
RANDOM=$seed

# Weighted towards what gets entries through: digits, the point, Enter, the answers.
pool=(0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 . . . Enter Enter Enter Enter
  Enter y Y n N x E - Space BSpace Tab BTab Escape Left Right Up Down Home End IC DC
  PPage NPage F1 F5 F10 F11 F12 C-Left C-Right C-Home C-End C-PPage C-NPage M-a M-1 M-=
  S-F3 C-F4 M-F2 C-t C-e C-k C-u C-r C-b C-f C-a C-g)

LPT=$WORK/lpt
declare -A seen
runs=0
start() {
  rm -f "$LPT"
  start_program -e "VORTELAN_LPT1=$LPT"
  wait_for "YOU DESIRE:"
  runs=$((runs + 1))
}

# A run that has ended: its way out and the terminal.
check_end() {
  local status
  status=$(cat "$E2E_DIR/status")
  seen[$status]=$(( ${seen[$status]:-0} + 1 ))
  if grep -qE 'Sanitizer|runtime error:' "$E2E_DIR/stderr"; then
    fail "sanitizer report (seed $seed)"
  fi
  case $status in
    0 | 1 | 130) ;;
    *) fail "status $status (seed $seed; repeat with VORTELAN_RANDOM_SEED=$seed)" ;;
  esac
  cmp -s "$E2E_DIR/before" "$E2E_DIR/after" ||
    fail "terminal settings not restored (seed $seed; repeat with VORTELAN_RANDOM_SEED=$seed)"
  tm kill-session -t "$E2E_SESSION"
}

start
sent=0
while [ "$sent" -lt "$total" ]; do
  batch=()
  for ((k = 0; k < 25; k++)); do batch+=("${pool[RANDOM % ${#pool[@]}]}"); done
  send_keys "${batch[@]}"
  sent=$((sent + ${#batch[@]}))
  sleep 0.05
  # Ctrl-C goes alone and only to a running program: once it has ended, the wrapper
  # that records the terminal settings would take it.
  if [ $((RANDOM % 3)) -eq 0 ] && [ ! -f "$E2E_DIR/status" ]; then
    sleep 0.1
    if [ ! -f "$E2E_DIR/status" ]; then
      send_keys C-c
      sent=$((sent + 1))
      sleep 0.05
    fi
  fi
  if [ -f "$E2E_DIR/status" ]; then
    check_end
    start
  elif ! tm has-session -t "$E2E_SESSION" 2>/dev/null; then
    fail "the terminal went away (seed $seed)"
  fi
done
# Still running: give it time to settle, then the last run must still be sound.
sleep 0.3
if [ -f "$E2E_DIR/status" ]; then
  check_end
else
  send_signal TERM
  expect_eq 143 "$(wait_exit)" "status after SIGTERM at the end (seed $seed)"
  expect_stty_restored
fi
summary=""
for status in "${!seen[@]}"; do summary+=" status $status: ${seen[$status]};"; done
echo "random keys: $sent keys in $runs runs, seed $seed;$summary"
