#!/usr/bin/env bash
# Frames that cannot be written are no success: a full disk, a closed standard output
# or input, a reader that has gone. And a slow reader on a non-blocking pipe loses no byte.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

keys=$'114.2\rn9'

# Runs the program with the keys on stdin and the redirections given; sets status, err.
run() {
  printf '%s' "$keys" | "$VORTELAN" "$@" 2>"$WORK/err"
  status=$?
  err=$(cat "$WORK/err")
}

run >/dev/full
expect_eq "1 vortelan: standard output: No space left on device" "$status $err" "frames to /dev/full"

run >&-
expect_eq "1 vortelan: standard output: Bad file descriptor" "$status $err" "standard output closed"

"$VORTELAN" <&- >"$WORK/frames" 2>"$WORK/err"
expect_eq "1 vortelan: standard input: Bad file descriptor" "$? $(cat "$WORK/err")" \
  "standard input closed"

# A FIFO whose only reader has gone: every write fails with EPIPE. The program ends
# quietly, as a filter does, but not with 0.
mkfifo "$WORK/gone"
exec 4<>"$WORK/gone" 5>"$WORK/gone"
exec 4<&-
run >&5
exec 5>&-
expect_eq "1 " "$status $err" "a reader that has gone"

# Non-blocking standard output into a small pipe that a slow reader empties: every frame
# arrives whole (short writes and EAGAIN are retried).
rounds=$(for i in $(seq 200); do printf '%d.5\ry' "$i"; done)  # each frame new
printf '1%s14.2\rn9' "$rounds" >"$WORK/many"
"$VORTELAN" <"$WORK/many" >"$WORK/expected" || fail "the run to a file failed"
python3 - "$VORTELAN" "$WORK/many" "$WORK/expected" <<'PY' || exit 1
import fcntl, os, subprocess, sys, time

program, keys, expected = sys.argv[1:]
read_end, write_end = os.pipe()
fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, 4096)
fcntl.fcntl(write_end, fcntl.F_SETFL, fcntl.fcntl(write_end, fcntl.F_GETFL) | os.O_NONBLOCK)
with open(keys, "rb") as stdin:
    proc = subprocess.Popen([program], stdin=stdin, stdout=write_end)
os.close(write_end)
got = b""
while True:
    time.sleep(0.001)  # slower than the writer, so the pipe fills
    chunk = os.read(read_end, 1000)
    if not chunk:
        break
    got += chunk
status = proc.wait()
want = open(expected, "rb").read()
if status != 0 or got != want:
    sys.exit(f"FAIL: status {status}, {len(got)} of {len(want)} bytes arrived")
PY
echo "unwritable output: ok"
