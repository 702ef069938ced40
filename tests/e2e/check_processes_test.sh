#!/usr/bin/env bash
# The check's nec2c runs never outlive it and its clean-up never reaches outside its own
# folder: nec2c stand-ins that hang with their output closed, leave processes behind,
# plant links or swap the folder for one, write too much or too slowly; a long TMPDIR, few
# descriptors, a full disk, SIGTERM and SIGKILL. After each: no process and no file of it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"
command -v nec2c >/dev/null || fail "nec2c is not installed (make test installs it)"
FAULTS=$(cd "$(dirname "${BASH_SOURCE[0]}")/../fakes" && pwd)/nec2c_faults.sh
export TMPDIR="$WORK/tmp"
mkdir -p "$TMPDIR"
mark_vortelan
cd "$WORK" || exit 1

# fault NAME COMMAND...: runs COMMAND with that fault; sets status, out and err.
fault() {
  local name=$1
  shift
  VORTELAN_FAKE_FAULT=$name "$@" >"$WORK/out" 2>"$WORK/err"
  status=$?
  out=$(cat "$WORK/out")
  err=$(cat "$WORK/err")
}

# A nec2c that closes its output and runs on is ended at the time limit.
fault silent-hang timeout 60 "$VORTELAN" check dipole 14.2 --ground free --nec2c "$FAULTS" --time-limit 1
expect_eq 1 "$status" "silent hang: status"
expect_eq "vortelan: nec2c took longer than the time limit of 1 s" "$err" "silent hang: message"
expect_nothing_of_ours_left "silent hang"

# A wrapper's own children go with it: at the time limit, and when a signal ends the check.
fault wrapper timeout 60 "$VORTELAN" check dipole 14.2 --ground free --nec2c "$FAULTS" --time-limit 1
expect_eq 1 "$status" "wrapper: status"
expect_nothing_of_ours_left "wrapper at the time limit"
for sig in TERM HUP INT; do
  rm -f runs.log
  # A background job starts with SIGINT ignored: the default back for the program.
  VORTELAN_FAKE_FAULT=silent-hang VORTELAN_FAKE_LOG=$WORK/runs.log python3 -c \
    'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])' \
    "$VORTELAN" check dipole 14.2 --nec2c "$FAULTS" >out 2>err &
  pid=$!
  e2e_poll 20 test -s runs.log || fail "SIG$sig: nec2c never started"
  kill "-$sig" "$pid"
  wait "$pid"
  status=$?
  expect_eq $((128 + $(kill -l "$sig"))) "$status" "SIG$sig with output closed: status"
  expect_nothing_of_ours_left "SIG$sig with output closed"
done

# A process that nec2c leaves behind, holding its output open, ends with it; the check
# does not wait for it.
fault leave-child timeout 60 "$VORTELAN" check dipole 14.2 --ground free --nec2c "$FAULTS" --time-limit 20
expect_eq 0 "$status" "left child: status ($err)"
expect_nothing_of_ours_left "left child"

# SIGKILL leaves no time to clean up, but nec2c dies with the program (what nec2c itself
# starts cannot be reached then).
rm -f runs.log
VORTELAN_FAKE_FAULT=silent-hang VORTELAN_FAKE_LOG=$WORK/runs.log \
  "$VORTELAN" check dipole 14.2 --nec2c "$FAULTS" >out 2>err &
pid=$!
e2e_poll 20 test -s runs.log || fail "SIGKILL: nec2c never started"
kill -KILL "$pid"
wait "$pid"
e2e_poll 5 no_marked_processes || fail "SIGKILL: nec2c runs outlived the program: $(marked_processes)"
rm -rf "${TMPDIR:?}"/vortelan-check.*
expect_nothing_of_ours_left "SIGKILL"

# A long TMPDIR: nec2c is given short names in its folder.
long="$WORK/tmp/$(printf 'a%.0s' {1..60})/$(printf 'b%.0s' {1..60})"
mkdir -p "$long"
TMPDIR=$long timeout 120 "$VORTELAN" check dipole 14.2 --ground free >out 2>err
expect_eq 0 "$?" "long TMPDIR: status ($(cat err))"
expect_eq "" "$(ls -A "$long")" "long TMPDIR: left there"
rm -rf "$WORK/tmp/a"*

# Links and folders planted in the private folder: the clean-up removes the links and
# folders, never what they point at.
mkdir -p outside
echo keep >outside/keep
VORTELAN_FAKE_OUTSIDE=$WORK/outside fault plant-links "$VORTELAN" check dipole 14.2 --ground free --nec2c "$FAULTS"
expect_eq 0 "$status" "planted links: status ($err)"
expect_eq keep "$(cat outside/keep)" "planted links: the file outside"
expect_nothing_of_ours_left "planted links"

# The folder itself moved away and a link to another folder put in its place: nothing
# in the link's target is touched, and the link is not ours to remove.
VORTELAN_FAKE_OUTSIDE=$WORK/outside VORTELAN_FAKE_MOVED=$WORK/moved \
  fault swap-folder "$VORTELAN" check dipole 14.2 --ground free --nec2c "$FAULTS"
expect_eq keep "$(cat outside/keep)" "swapped folder: the file outside"
expect_eq "keep" "$(ls -A outside)" "swapped folder: the folder outside"
expect_eq "" "$(ls -A moved)" "swapped folder: its runs' files in the moved folder"
link=$(ls -A "$TMPDIR")
[ -L "$TMPDIR/$link" ] || fail "swapped folder: the planted link went ($link)"
rm -f "$TMPDIR/$link" && rmdir moved moved.once
expect_nothing_of_ours_left "swapped folder"

# The same one level up, TMPDIR itself moved away and a link put in its place: the
# clean-up follows the folder it made, not the name.
mkdir -p "$TMPDIR/parent"
VORTELAN_FAKE_OUTSIDE=$WORK/outside VORTELAN_FAKE_MOVED=$WORK/moved TMPDIR=$TMPDIR/parent \
  fault swap-parent "$VORTELAN" check dipole 14.2 --ground free --nec2c "$FAULTS"
expect_eq "keep" "$(ls -A outside)" "swapped TMPDIR: the folder outside"
expect_eq keep "$(cat outside/keep)" "swapped TMPDIR: the file outside"
expect_eq "" "$(ls -A moved)" "swapped TMPDIR: the check's folder in the moved TMPDIR"
[ -L "$TMPDIR/parent" ] || fail "swapped TMPDIR: the planted link went"
rm -f "$TMPDIR/parent" && rmdir moved moved.once
expect_nothing_of_ours_left "swapped TMPDIR"

# An output too large to be a run's: the kernel ends its writer at the bound (a 200 MB
# output neither fills the disk nor is read), and the cause is named.
fault huge "$VORTELAN" check dipole 14.2 --ground free --nec2c "$FAULTS"
expect_eq 1 "$status" "huge output: status"
expect_eq "vortelan: nec2c's output is larger than 16 MiB; nec2c was ended there" "$err" \
  "huge output: message"
expect_nothing_of_ours_left "huge output"

# Few descriptors: fewer runs at once, not a failure; too few for one run is said so.
(ulimit -n 32 && exec "$VORTELAN" check dipole 14.2 --ground free >out 2>err)
expect_eq 0 "$?" "ulimit -n 32: status ($(cat err))"
(ulimit -n 12 && exec "$VORTELAN" check dipole 14.2 --ground free >out 2>err)
expect_eq 1 "$?" "ulimit -n 12: status"
grep -q "^vortelan: too few file descriptors for a nec2c run: 12 allowed (ulimit -n)" err ||
  fail "ulimit -n 12: message [$(cat err)]"
# check all fits how many checks it runs at once to the descriptors: every row checked.
(ulimit -n 26 && exec "$VORTELAN" check all 14.2 --ground free >out 2>err)
expect_eq 0 "$?" "check all under ulimit -n 26: status ($(cat err))"
grep -q failed out && fail "check all under ulimit -n 26: a row failed: $(grep failed out)"
expect_nothing_of_ours_left "few descriptors"

# Little memory (ulimit -v): a check or a row that cannot have it says so, and nothing
# ends in a crash or an internal error. (A sanitized program needs far more to start.)
if [ -z "${ASAN_OPTIONS:-}" ]; then
  # little_memory KB WHAT: check WHAT under ulimit -v KB ends well or says why.
  little_memory() {
    (ulimit -v "$1" && exec "$VORTELAN" check "$2" 14.2 --ground free >out 2>err)
    status=$?
    case $status in
      0 | 1) ;;
      127) grep -q "error while loading shared libraries" err ||
        fail "ulimit -v $1, check $2: status 127 [$(cat err)]" ;;
      *) fail "ulimit -v $1, check $2: status $status [$(cat err)]" ;;
    esac
    grep -q "internal error\|terminate" out err && fail "ulimit -v $1, check $2: [$(cat out err)]"
    if [ "$status" -eq 1 ]; then
      grep -q "out of memory" out err || fail "ulimit -v $1, check $2: the cause [$(cat out err)]"
    fi
  }
  for kb in 10000 12000 16000 24000 32000; do
    little_memory $kb dipole
    little_memory $kb all
  done
  # Where memory runs out depends on the threads' timing: check all at the tightest limit
  # again and again (a row that ran out while it was being set up, about one run in
  # two, once ended the program).
  for _ in $(seq 12); do little_memory 10000 all; done
  expect_nothing_of_ours_left "little memory"
fi

# check all with a nec2c that hangs on the dipole: its check stops at its first failure
# instead of waiting out the time limit of every run of its batch; the others go on.
rm -f runs.log
VORTELAN_FAKE_LOG=$WORK/runs.log VORTELAN_FAKE_ONLY="CM VORTELAN half-wave dipole" \
  fault silent-hang timeout 120 "$VORTELAN" check all 14.2 --ground free --nec2c "$FAULTS" --time-limit 2
expect_eq 1 "$status" "check all, hanging: status"
expect_eq "vortelan: 1 of 8 checks failed (dipole)" "$err" "check all, hanging: message"
runs=$(grep -c "half-wave dipole" runs.log)
# Its first batch: a run for each slot and one for the pattern.
[ "$runs" -le "$(nproc)" ] || fail "check all, hanging: the dipole's $runs runs all started"
expect_nothing_of_ours_left "check all, hanging"

# A slow nec2c: check all as a whole is bounded too. Few descriptors (those open now, and
# room for two runs) make it two runs at once, so that it cannot finish inside the bound
# on any machine.
fault slow timeout 120 sh -c 'ulimit -n $(($(ls /proc/$$/fd | wc -l) + 26)) && exec "$@"' sh \
  "$VORTELAN" check all 14.2 --ground free --nec2c "$FAULTS" --time-limit 1
expect_eq 1 "$status" "check all, slow: status"
grep -q "check all took longer than its bound of 5 s" out ||
  fail "check all, slow: the table [$out]"
expect_nothing_of_ours_left "check all, slow"

# check and deck never read standard input: they run with it closed.
"$VORTELAN" check dipole 14.2 --ground free <&- >out 2>err
expect_eq "0 " "$? $(cat err)" "check with standard input closed"
"$VORTELAN" deck dipole 14.2 <&- >out 2>err
expect_eq "0 " "$? $(cat err)" "deck with standard input closed"
expect_nothing_of_ours_left "standard input closed"

# A FIFO that no one reads is refused at once, not waited on for ever.
mkfifo fifo
timeout 20 "$VORTELAN" deck dipole 14.2 -o "$WORK/fifo" >out 2>err
expect_eq 1 "$?" "deck -o FIFO: status"
expect_eq "vortelan: cannot write $WORK/fifo: no reader" "$(cat err)" "deck -o FIFO: message"
for option in --svg --csv; do
  timeout 60 "$VORTELAN" check dipole 14.2 --ground free "$option" "$WORK/fifo" >out 2>err
  expect_eq 1 "$?" "check $option FIFO: status"
  expect_eq "vortelan: cannot write $WORK/fifo: no reader" "$(cat err)" "check $option FIFO: message"
  grep -q "^VORTELAN check" out || fail "check $option FIFO: the report was not shown"
done
expect_nothing_of_ours_left "a FIFO with no reader"

# A full disk: the cut-off output is named as such, with its cause. A small tmpfs of our
# own, in a mount namespace of our own; one run at a time (descriptors for one), so that
# no other run frees room while one is cut.
if unshare -rm true 2>/dev/null; then
  mkdir -p small
  unshare -rm sh -c 'mount -t tmpfs -o size=16k tmpfs "$1" && ulimit -n $(($(ls /proc/$$/fd | wc -l) + 20)) && TMPDIR=$1 exec "$2" check dipole 14.2 --ground free' \
    sh "$WORK/small" "$VORTELAN" >out 2>err
  expect_eq 1 "$?" "full disk: status"
  case $(cat err) in
    "vortelan: nec2c's output is cut off: the file system of $WORK/small/vortelan-check."*" is full ("*" kB left)") ;;
    *) fail "full disk: message [$(cat err)]" ;;
  esac
  expect_nothing_of_ours_left "full disk"
  # A file that cannot be written whole keeps what it held.
  unshare -rm sh -c 'mount -t tmpfs -o size=16k tmpfs "$1" && echo old >"$1/old.nec" &&
    { cat /dev/zero >"$1/filler" 2>/dev/null; "$2" deck dipole 14.2 -o "$1/old.nec";
      echo "status $?"; cat "$1/old.nec"; ls "$1"; }' sh "$WORK/small" "$VORTELAN" >out 2>err
  expect_eq "status 1 old filler old.nec" "$(tr '\n' ' ' <out | sed 's/ $//')" "deck -o on a full disk"
  expect_eq "vortelan: cannot write $WORK/small/old.nec: No space left on device" "$(cat err)" \
    "deck -o on a full disk: message"
else
  echo "check_processes: no mount namespace to be had: the full disk is not tried" >&2
fi
echo "check processes: all passed"
