#!/usr/bin/env bash
# The quad's hard copy through the whole program on the printer targets: a file (two
# copies in one run through one opening, appended to across runs), a command, and the
# ends of a failing printer: their report, their reason on stderr and status 1.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"
keep_going
program=$VORTELAN
work=$WORK
holder_pid=
on_exit '[ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null'

one_copy='6\r14.25\ryn9'         # menu, introduction, frequency, hard copy, no rerun, exit
two_copies='6\r14.25\ryy7.15\ryn9'  # the second after a rerun

# run NAME TARGET KEYS: the program with VORTELAN_LPT1=TARGET; sets status.
run() {
  printf "$3" | VORTELAN_LPT1=$2 "$program" >"$work/$1.frames" 2>"$work/$1.err"
  status=$?
}

# The copy for 14.25 MHz: the lines the screen report shares with it, every line
# ended by CR LF, at most 80 characters, no form feed.
run first "$work/first.prn" "$one_copy"
[ "$status" -eq 0 ] || fail "file: exit status $status: $(cat "$work/first.err")"
[ -s "$work/first.err" ] && fail "file: stderr: $(cat "$work/first.err")"
copy=$work/first.prn
[ "$(wc -l <"$copy")" -eq 21 ] || fail "file: $(wc -l <"$copy") lines, not 21"
[ "$(grep -c $'\r$' "$copy")" -eq 21 ] || fail "file: a line does not end in CR LF"
[ "$(tail -c 2 "$copy" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "file: bytes after the last line end"
grep -q $'\f' "$copy" && fail "file: a form feed was sent"
awk 'length($0) > 81 { bad = 1 } END { exit bad }' "$copy" || fail "file: a line over 80 characters"
sed -n '1,4p;7p' "$copy" | tr -d '\r' >"$work/head.got"
cat >"$work/head.want" <<'TEXT'
THE FREQUENCY IN MHZ IS: 14.250


                   REFLECTOR DIMENSIONS
SIDE LENGTH OF REFLECTOR IS:   18 FEET,  1.26 INCHES
TEXT
diff -u "$work/head.want" "$work/head.got" || fail "file: the head of the copy"

# Two copies in one run are the two single copies, one after the other.
run second "$work/second.prn" '6\r7.15\ryn9'
run both "$work/both.prn" "$two_copies"
[ "$status" -eq 0 ] || fail "two copies: exit status $status"
cat "$work/first.prn" "$work/second.prn" >"$work/both.want"
cmp -s "$work/both.want" "$work/both.prn" || fail "two copies: not the two copies in order"

# A file is appended to, never replaced.
cp "$work/first.prn" "$work/again.prn"
run again "$work/again.prn" "$one_copy"
cat "$work/first.prn" "$work/first.prn" >"$work/again.want"
cmp -s "$work/again.want" "$work/again.prn" || fail "append: the earlier copy was not kept"

# A command gets the same bytes; its output stays off the screen.
run piped "|echo request id is office-7; cat >'$work/piped.prn'" "$one_copy"
[ "$status" -eq 0 ] || fail "command: exit status $status: $(cat "$work/piped.err")"
cmp -s "$work/first.prn" "$work/piped.prn" || fail "command: bytes differ from the file's"
grep -q 'request id' "$work/piped.frames" "$work/piped.err" && fail "command: its output was shown"

# A command that fails after taking the copy: its error after the program, status 1.
run refused "|cat >/dev/null; echo 'lp: Error - no default destination available.' >&2; exit 1" \
  "$one_copy"
[ "$status" -eq 1 ] || fail "failing command: exit status $status"
grep -qx 'vortelan: printer command ".*" failed: lp: Error - no default destination available.' \
  "$work/refused.err" || fail "failing command: stderr: $(cat "$work/refused.err")"
grep -q 'no default destination' "$work/refused.frames" && fail "failing command: shown on screen"

# A command that ends with success before it has read the whole copy lost the rest: the
# report (when found while printing) or the reason on stderr, and status 1 in both.
for target in "|true" "|dd bs=1 count=50 of='$work/part.prn' 2>/dev/null"; do
  run partial "$target" "$one_copy"
  [ "$status" -eq 1 ] || fail "partial reader $target: exit status $status"
  grep -Fq "vortelan: printer command \"${target#|}\": it ended before it had read the whole copy" \
    "$work/partial.err" || fail "partial reader $target: stderr: $(cat "$work/partial.err")"
done
cmp -s <(head -c 50 "$work/first.prn") "$work/part.prn" || fail "partial reader: the bytes it took"

# A command that never finishes (and never reads its input) at the end: SIGTERM or SIGHUP
# during the wait for it ends the program with that signal's status, and the command with
# everything it started.
printf "$one_copy" >"$work/endless.keys"
mark_vortelan
for sig in TERM HUP; do
  VORTELAN_LPT1='|yes' "$VORTELAN" <"$work/endless.keys" >"$work/endless.frames" 2>"$work/endless.err" &
  pid=$!
  # At the wait once every key has been read, the last one the exit.
  e2e_poll 10 grep -qx "pos:[[:space:]]*$(wc -c <"$work/endless.keys")" "/proc/$pid/fdinfo/0" ||
    fail "SIG$sig at the end: the keys were never read"
  sleep 0.3
  kill "-$sig" "$pid"
  e2e_poll 5 sh -c "! kill -0 $pid 2>/dev/null" || fail "SIG$sig at the end: the wait went on"
  wait "$pid"
  status=$?
  expect_eq $((128 + $(kill -l "$sig"))) "$status" "SIG$sig at the end: status"
  e2e_poll 5 no_marked_processes || fail "SIG$sig at the end: left running: $(marked_processes)"
done

# Failing printers end through the report, with the reason behind it on stderr.
expect_fatal() {  # NAME TARGET MESSAGE REASON
  run "$1" "$2" "$one_copy"
  [ "$status" -eq 1 ] || fail "$1: exit status $status"
  grep -Eqx "$3 in module VORTELAN at address [0-9A-F]{4}:[0-9A-F]{4}" "$work/$1.err" ||
    fail "$1: no report line for \"$3\": $(cat "$work/$1.err")"
  grep -Fqx "$4" "$work/$1.err" || fail "$1: no reason \"$4\": $(cat "$work/$1.err")"
  grep -q "$3 in module VORTELAN" "$work/$1.frames" || fail "$1: the report is not on the screen"
}
expect_fatal full /dev/full "Out of paper" "vortelan: printer /dev/full: No space left on device"
expect_fatal missing /dev/vortelan-no-printer "Device unavailable" \
  "vortelan: printer /dev/vortelan-no-printer: No such file or directory"
[ -e /dev/vortelan-no-printer ] && fail "missing: a file was created under /dev"
mkdir "$work/dir"
expect_fatal directory "$work/dir" "Device unavailable" "vortelan: printer $work/dir: Is a directory"
# A printer's name with a control sequence in it reaches the terminal escaped.
expect_fatal escaped "/nonexistent/"$'\e'"[31mlp" "Device unavailable" \
  'vortelan: printer /nonexistent/\x1B[31mlp: No such file or directory'
grep -q $'\e' "$work/escaped.err" && fail "escaped: a raw escape on stderr"

# A printer that has stopped taking bytes: a FIFO whose reader reads nothing and whose
# buffer is full. The program waits for it, and a SIGTERM still ends it.
mkfifo "$work/stuck"
sleep 600 <>"$work/stuck" &
holder_pid=$!
# The FIFO fills only once the holder has it open (within 5 s, even on a loaded machine).
for _ in $(seq 100); do
  [ "$(readlink "/proc/$holder_pid/fd/0" 2>/dev/null)" = "$work/stuck" ] && break
  sleep 0.05
done
dd if=/dev/zero of="$work/stuck" bs=4096 count=64 oflag=nonblock 2>/dev/null
printf "$one_copy" >"$work/stuck.keys"
VORTELAN_LPT1=$work/stuck "$program" <"$work/stuck.keys" >"$work/stuck.frames" 2>"$work/stuck.err" &
pid=$!
sleep 1
kill -0 "$pid" 2>/dev/null || fail "stuck: the program did not wait for the printer"
kill -TERM "$pid" 2>/dev/null
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  fail "stuck: SIGTERM did not end the wait"
  kill -KILL "$pid"
fi
wait "$pid"
status=$?
[ "$status" -eq 143 ] || fail "stuck: exit status $status, not 143"
echo "printer_scripted_test: ok"
