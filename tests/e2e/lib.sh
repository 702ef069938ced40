# End-to-end helpers: the built program in a private tmux server, or in a scripted run.
#
# A test script is run as `bash script.sh /path/to/vortelan` and starts with
#
#   source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"
#
# which sets VORTELAN (the program), WORK (a scratch folder, removed at the end) and a
# tmux server of its own that is killed at the end; the default server is never touched.
#
#   start_program [-t TERM] [-s WxH] [-e NAME=VALUE]... [-i INPUT_FILE] [-g SIG] [-- ARGS...]
#       starts the program in a new session, through a wrapper that records `stty -g`
#       before and after and the exit status (TERM defaults to xterm-256color, the size
#       to 80x25, the locale to C.UTF-8; -i feeds standard input from a file; -g starts
#       it with SIG ignored, as nohup does for HUP)
#   wait_for TEXT [SECONDS]        until the screen shows TEXT (fails with the screen)
#   wait_gone TEXT [SECONDS]       until it no longer does
#   wait_exit [SECONDS]            until the program has ended; prints its status
#   screen_text / screen_colours   the pane as text / with SGR sequences
#   screen_row N                   row N (1-based) of the text
#   send_keys KEY...               tmux key names (Enter, Escape, C-Left, F5, M-a, BTab for
#                                  Shift-Tab: tmux 3.3 types "S-Tab" as text); after Escape,
#                                  wait past the 25 ms escape delay or the next key is Alt
#   send_text TEXT                 literal text
#   resize W H                     changes the size of the window
#   program_pid / send_signal SIG  the program's process id; a signal to it
#   program_stderr                 what the program wrote on stderr
#   e2e_poll SECONDS COMMAND...    until COMMAND succeeds (status 1 at the deadline)
#   tm ARGS...                     tmux on this test's server ($E2E_SESSION: the session,
#                                  $E2E_DIR: the run's folder)
#   colour_at ROW COL              the PC colour of that cell as the terminal shows it
#                                  (0-15, +16 when blinking); row_colours ROW: every cell
#   expect_at ROW COL TEXT [COLOUR]  TEXT stands at ROW, COL (in that PC colour)
#   expect_eq EXPECTED ACTUAL WHAT   and expect_stty_restored, fail MESSAGE
#   mark_vortelan                  from now on $VORTELAN runs with VORTELAN_TEST_MARK set in
#                                  its environment, which its children inherit
#   expect_nothing_of_ours_left WHAT  no process carries the mark (after a grace for the
#                                  kernel to end them) and $TMPDIR is empty
#   expect_modes_restored          after the end: no alternate screen, no keypad transmit,
#                                  the cursor shown (as tmux sees the pane)
#   exit_from_menu                 at the menu, 9: status 0, the terminal settings back,
#                                  nothing on stderr
#
#   run COMMAND...                 runs it; sets status, out and err (its standard output and
#                                  error, also in $WORK/out and $WORK/err)
#   expect_nothing_left WHAT       TMPDIR (a test of the check sets its own) holds nothing
#   keep_going                     from here on, fail counts the failure and the test goes
#                                  on; it ends with status 1 if any was counted
#   on_exit COMMAND                runs COMMAND (eval'd) when the test ends, before WORK goes;
#                                  it sees the test's exit status as $status
#
# Every check that fails prints what it saw and ends the test with status 1 (inside $(...),
# as in "$(wait_exit)", it prints and the comparison that follows fails), unless the
# test asked to keep going.

set -uo pipefail

VORTELAN=${1:?usage: bash script.sh /path/to/vortelan}
VORTELAN=$(cd "$(dirname "$VORTELAN")" && pwd)/$(basename "$VORTELAN")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vortelan-e2e.XXXXXX")
E2E_SOCKET="vortelan-e2e-$$-$RANDOM"
E2E_SESSION=""
E2E_DIR=""
E2E_COUNT=0
E2E_KEEP_GOING=false
E2E_FAILURES=0
E2E_ON_EXIT=()
export LC_ALL=C.UTF-8

tm() { tmux -u -L "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_cleanup() {
  local status=$? command
  set +e  # a test that runs with -e: the clean-up goes on past what is already gone
  for command in "${E2E_ON_EXIT[@]}"; do eval "$command"; done
  tm kill-server >/dev/null 2>&1
  # A test that failed may have left marked processes: never leave them running.
  [ -n "${VORTELAN_MARK:-}" ] && marked_processes | xargs -r kill -KILL 2>/dev/null
  # tmux leaves its socket behind.
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET"
  rm -rf "$WORK"
  if [ "$E2E_FAILURES" -gt 0 ]; then
    echo "$E2E_FAILURES failed" >&2
    exit 1
  fi
  exit "$status"
}
trap e2e_cleanup EXIT

keep_going() { E2E_KEEP_GOING=true; }

run() {
  "$@" >"$WORK/out" 2>"$WORK/err"
  status=$?
  out=$(cat "$WORK/out")
  err=$(cat "$WORK/err")
}

expect_nothing_left() {
  local left
  left=$(ls -A "$TMPDIR")
  [ -z "$left" ] || fail "$1: left in the temporary folder: $left"
}
on_exit() { E2E_ON_EXIT+=("$1"); }

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$E2E_SESSION" ] && tm has-session -t "$E2E_SESSION" 2>/dev/null; then
    echo "--- screen:" >&2
    tm capture-pane -p -t "$E2E_SESSION" >&2
    echo "---" >&2
  fi
  if [ -s "$E2E_DIR/stderr" ] 2>/dev/null; then
    echo "--- program's stderr:" >&2
    cat "$E2E_DIR/stderr" >&2
  fi
  if $E2E_KEEP_GOING; then
    E2E_FAILURES=$((E2E_FAILURES + 1))
    return 0
  fi
  exit 1
}

expect_eq() {
  [ "$1" = "$2" ] || fail "$3: expected [$1], got [$2]"
}

# The folder of the current run: before, after, status, stderr, pid.
E2E_DIR=""

start_program() {
  local term=xterm-256color size=80x25 input="" ignored="" envs=()
  local OPTIND=1 opt
  while getopts "t:s:e:i:g:" opt; do
    case $opt in
      t) term=$OPTARG ;;
      s) size=$OPTARG ;;
      e) envs+=("$OPTARG") ;;
      i) input=$OPTARG ;;
      g) ignored="trap '' $OPTARG; " ;;
      *) fail "start_program: unknown option" ;;
    esac
  done
  shift $((OPTIND - 1))
  [ "${1:-}" = "--" ] && shift
  E2E_COUNT=$((E2E_COUNT + 1))
  E2E_SESSION="run$E2E_COUNT"
  E2E_DIR="$WORK/$E2E_SESSION"
  mkdir -p "$E2E_DIR"
  local wrapper="$E2E_DIR/wrapper.sh"
  {
    echo "cd $(printf %q "$E2E_DIR")"
    echo "stty -g > before"
    printf 'env -u NO_COLOR -u COLUMNS -u LINES LC_ALL=C.UTF-8 TERM=%q' "$term"
    for e in "${envs[@]+"${envs[@]}"}"; do printf ' %q' "$e"; done
    # sh -c records its own process id, which exec hands to the program.
    printf ' sh -c %q %q' "${ignored}"'echo $$ > pid; exec "$0" "$@"' "$VORTELAN"
    for a in "$@"; do printf ' %q' "$a"; done
    [ -n "$input" ] && printf ' < %q' "$input"
    echo " 2> stderr"
    echo 'echo $? > status.part'
    echo "stty -g > after"
    echo "mv status.part status"
    echo "sleep 600"
  } >"$wrapper"
  tm new-session -d -x "${size%x*}" -y "${size#*x}" -s "$E2E_SESSION" "bash $(printf %q "$wrapper")" ||
    fail "cannot start tmux"
}

screen_text() { tm capture-pane -p -t "$E2E_SESSION"; }
screen_colours() { tm capture-pane -p -e -t "$E2E_SESSION"; }
screen_row() { screen_text | sed -n "${1}p"; }
send_keys() { tm send-keys -t "$E2E_SESSION" "$@"; }
send_text() { tm send-keys -t "$E2E_SESSION" -l "$1"; }
resize() { tm resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }

# Polls until the condition (a command) holds, for at most SECONDS.
e2e_poll() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  while ! "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

e2e_shows() { screen_text | grep -qF -- "$1"; }
e2e_not_shows() { ! e2e_shows "$1"; }

wait_for() { e2e_poll "${2:-10}" e2e_shows "$1" || fail "the screen never showed [$1]"; }
wait_gone() { e2e_poll "${2:-10}" e2e_not_shows "$1" || fail "the screen still shows [$1]"; }

wait_exit() {
  e2e_poll "${1:-10}" test -f "$E2E_DIR/status" || fail "the program did not end"
  cat "$E2E_DIR/status"
}

program_pid() {
  e2e_poll 10 test -s "$E2E_DIR/pid" || fail "no process id recorded"
  cat "$E2E_DIR/pid"
}

send_signal() { kill "-$1" "$(program_pid)" || fail "cannot signal the program"; }

program_stderr() { cat "$E2E_DIR/stderr" 2>/dev/null; }

expect_stty_restored() {
  cmp -s "$E2E_DIR/before" "$E2E_DIR/after" ||
    fail "terminal settings changed: before [$(cat "$E2E_DIR/before")] after [$(cat "$E2E_DIR/after")]"
}

exit_from_menu() {
  wait_for "YOU DESIRE:"
  send_text 9
  expect_eq 0 "$(wait_exit)" "status after 9"
  expect_stty_restored
  expect_eq "" "$(program_stderr)" "stderr"
}

VORTELAN_MARK=""
mark_vortelan() {
  VORTELAN_MARK="vortelan-e2e-$$-$RANDOM"
  local marked="$WORK/marked-vortelan"
  printf '#!/bin/sh\nVORTELAN_TEST_MARK=%s exec %q "$@"\n' "$VORTELAN_MARK" "$VORTELAN" >"$marked"
  chmod +x "$marked"
  VORTELAN=$marked
}

# The process ids whose environment holds the mark.
marked_processes() {
  grep -lzx "VORTELAN_TEST_MARK=$VORTELAN_MARK" /proc/[0-9]*/environ 2>/dev/null |
    sed 's#^/proc/\([0-9]*\)/environ$#\1#'
}

no_marked_processes() { [ -z "$(marked_processes)" ]; }

expect_nothing_of_ours_left() {
  if ! e2e_poll 5 no_marked_processes; then
    local pid listing=""
    for pid in $(marked_processes); do listing+=" [$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)]"; done
    fail "$1: processes left:$listing"
  fi
  local left
  left=$(ls -A "${TMPDIR:-/tmp}")
  [ -z "$left" ] || fail "$1: left in the temporary folder: $left"
}

expect_modes_restored() {
  local modes
  modes=$(tm display-message -p -t "$E2E_SESSION" \
    'alternate #{alternate_on} keypad #{keypad_flag} cursor-keys #{keypad_cursor_flag} cursor #{cursor_flag}')
  expect_eq "alternate 0 keypad 0 cursor-keys 0 cursor 1" "$modes" "terminal modes after the end"
}

# The PC colour of every cell of a row, one number a column, from the SGR state in force
# where it is drawn: bright colours arrive as 90-97, as 38;5;8-15, or as bold with 30-37
# on eight-colour terminals.
row_colours() {
  # The SGR state runs on from row to row, so the rows above are read too.
  screen_colours | awk -v want="$1" '
    BEGIN { fg = 7; bold = 0; blink = 0; split("0 4 2 6 1 5 3 7", low, " ") }
    NR > want { exit }
    {
      line = $0; out = ""
      while (length(line) > 0) {
        if (substr(line, 1, 2) == "\033[") {
          end = index(line, "m")
          n = split(substr(line, 3, end - 3), p, ";")
          if (n == 0) { n = 1; p[1] = 0 }
          for (k = 1; k <= n; k++) {
            v = p[k] + 0
            if (v == 0) { fg = 7; bold = 0; blink = 0 }
            else if (v == 1) bold = 1
            else if (v == 22) bold = 0
            else if (v == 5) blink = 1
            else if (v == 25) blink = 0
            else if (v >= 30 && v <= 37) fg = v - 30
            else if (v == 39) fg = 7
            else if (v >= 90 && v <= 97) fg = v - 90 + 8
            else if ((v == 38 || v == 48) && p[k + 1] == 5) {
              if (v == 38) fg = p[k + 2] + 0
              k += 2
            }
          }
          line = substr(line, end + 1)
          continue
        }
        ansi = fg
        if (bold && ansi < 8) ansi += 8
        # ANSI and PC number red and blue the other way round; the mapping is its own inverse.
        pc = low[ansi % 8 + 1] + int(ansi / 8) * 8
        if (blink) pc += 16
        out = out (out == "" ? "" : " ") pc
        line = substr(line, 2)
        while (line ~ /^[\200-\277]/) line = substr(line, 2)  # the rest of a UTF-8 character
      }
      if (NR == want) print out
    }'
}

colour_at() {
  local colours
  read -r -a colours <<<"$(row_colours "$1")"
  echo "${colours[$2 - 1]:-none}"
}

expect_at() {
  local row=$1 col=$2 text=$3 colour=${4:-} line
  line=$(screen_row "$row")
  [ "${line:col-1:${#text}}" = "$text" ] ||
    fail "row $row, column $col: expected [$text], row reads [$line]"
  if [ -n "$colour" ]; then
    local k got colours
    read -r -a colours <<<"$(row_colours "$row")"
    for ((k = 0; k < ${#text}; k++)); do
      [ "${text:k:1}" = " " ] && continue
      got=${colours[col + k - 1]:-none}
      [ "$got" = "$colour" ] ||
        fail "row $row, column $((col + k)) ([${text:k:1}] of [$text]): colour $got, expected $colour"
    done
  fi
}
