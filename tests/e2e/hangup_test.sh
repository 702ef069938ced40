#!/usr/bin/env bash
# A terminal whose other side closes while the program is not its session leader sends
# no SIGHUP; the program must see the hang-up itself: status 129, gone at once, no core
# left spinning. Keys and screen on the pseudo-terminal, at the menu and at line input,
# and keys on it with the frames going to a file; and at the end, while the program waits
# for a printer command that never finishes (which must end with it).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

python3 - "$VORTELAN" "$WORK" <<'PY' || exit 1
import fcntl, os, select, subprocess, sys, termios, time

program, work = sys.argv[1], sys.argv[2]
env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8")
MAX_CPU_S = 0.5  # a spinning wait burns a whole core until the deadline


def read_until(master, text, seconds=10):
    seen, deadline = b"", time.monotonic() + seconds
    while text not in seen:
        if time.monotonic() > deadline:
            sys.exit(f"FAIL: never saw {text!r}; saw {seen[-300:]!r}")
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            seen += os.read(master, 65536)
    return seen


def drain(master, seconds):
    # What the program shows is read, so that it never waits for room on the terminal.
    deadline = time.monotonic() + seconds
    while (left := deadline - time.monotonic()) > 0:
        if select.select([master], [], [], left)[0]:
            os.read(master, 65536)


def marked(mark):
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if mark in environ.read().split(b"\0"):
                    found.append(pid)
        except OSError:
            pass
    return found


def case(name, keys, wait_text, frames, printer=None):
    master, slave = os.openpty()
    out = open(os.path.join(work, name + ".frames"), "wb") if frames else slave
    run_env = dict(env)
    mark = f"VORTELAN_TEST_MARK=hangup-{os.getpid()}-{name}"
    if printer:
        run_env.update(VORTELAN_LPT1=printer, VORTELAN_TEST_MARK=mark.split("=", 1)[1])
    # No setsid: the pseudo-terminal is not the program's controlling terminal.
    proc = subprocess.Popen([program], stdin=slave, stdout=out, stderr=subprocess.DEVNULL,
                            env=run_env, close_fds=True)
    if frames:
        out.close()
        # Started once it has switched the terminal to byte-at-a-time input.
        deadline = time.monotonic() + 10
        while termios.tcgetattr(master)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                sys.exit(f"FAIL: {name}: the terminal was never set up")
            time.sleep(0.02)
    else:
        read_until(master, b"YOU DESIRE:")
    if keys:
        os.write(master, keys)
        read_until(master, wait_text)
    if printer:
        # Every key taken, the last one the exit: the program is at its wait for the
        # command (or near it; it then sees the hang-up at its next key wait).
        deadline = time.monotonic() + 10
        while int.from_bytes(fcntl.ioctl(slave, termios.FIONREAD, b"\0" * 4), "little"):
            if time.monotonic() > deadline:
                sys.exit(f"FAIL: {name}: the keys were never read")
            drain(master, 0.02)
        drain(master, 0.5)
    os.close(slave)
    os.close(master)
    deadline = time.monotonic() + 10
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        if time.monotonic() > deadline:
            with open(f"/proc/{proc.pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            proc.kill()
            proc.wait()
            for pid in marked(mark.encode()) if printer else []:
                os.kill(int(pid), 9)
            sys.exit(f"FAIL: {name}: still running 10 s after the hang-up, "
                     f"{(int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')} s of CPU")
        time.sleep(0.02)
    code = os.waitstatus_to_exitcode(status)
    cpu = usage.ru_utime + usage.ru_stime
    if code != 129:
        sys.exit(f"FAIL: {name}: status {code}, expected 129")
    if cpu > MAX_CPU_S:
        sys.exit(f"FAIL: {name}: {cpu:.2f} s of CPU")
    if printer:
        deadline = time.monotonic() + 5
        while marked(mark.encode()):
            if time.monotonic() > deadline:
                left = marked(mark.encode())
                for pid in left:
                    os.kill(int(pid), 9)
                sys.exit(f"FAIL: {name}: the printer command's processes {left} outlived it")
            time.sleep(0.05)
    print(f"{name}: 129, {cpu:.3f} s of CPU")


case("menu", b"", b"", frames=False)
case("line input", b"1", b"IN MHZ.:", frames=False)
case("keys from the terminal, frames to a file", b"", b"", frames=True)
# The quad's hard copy, then the exit: the program waits for the command at its end.
case("waiting for the printer command", b"6\r14.25\ryn9", b"", frames=False, printer="|yes")
PY
echo "hang-up: ok"
