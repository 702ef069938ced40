#!/bin/sh
# nec2c misbehaving as VORTELAN_FAKE_FAULT says, for the check's end-to-end tests; with no
# fault it is nec2c. Called as nec2c is (-iDECK -oOUTPUT), in the folder the check gave it.
# VORTELAN_FAKE_LOG, when set, gets a line for each run (its deck's first comment);
# VORTELAN_FAKE_ONLY, when set, limits the fault to the decks that hold it.
for a in "$@"; do case $a in -i*) deck=${a#-i} ;; -o*) out=${a#-o} ;; esac; done
[ -n "${VORTELAN_FAKE_LOG:-}" ] && echo "$$ $(head -n 1 "$deck")" >>"$VORTELAN_FAKE_LOG"
if [ -n "${VORTELAN_FAKE_ONLY:-}" ] && ! grep -qF -- "$VORTELAN_FAKE_ONLY" "$deck"; then
  exec nec2c "$@"
fi
case ${VORTELAN_FAKE_FAULT:-} in
  # Closes its output and runs on.
  silent-hang) exec sleep 600 >/dev/null 2>&1 ;;
  # Leaves a process behind that holds its output open, and ends.
  leave-child) sleep 600 & exec nec2c "$@" ;;
  # A wrapper whose own child does the work (and hangs).
  wrapper) sleep 600 & wait ;;
  # Plants a link to a folder outside, and folders of its own.
  plant-links)
    ln -sfn "$VORTELAN_FAKE_OUTSIDE" escape
    ln -sfn "$VORTELAN_FAKE_OUTSIDE/keep" escape-file
    mkdir -p sub/deeper && echo x >sub/deeper/file && ln -sfn "$VORTELAN_FAKE_OUTSIDE" sub/deeper/up
    exec nec2c "$@" ;;
  # Moves the check's folder away and puts a link to a folder outside in its place.
  swap-folder)
    # Once, by the first run to make the marker (runs go at once).
    if mkdir "$VORTELAN_FAKE_MOVED.once" 2>/dev/null; then
      here=$(pwd -P)
      mv "$here" "$VORTELAN_FAKE_MOVED" && ln -s "$VORTELAN_FAKE_OUTSIDE" "$here"
    fi
    exec nec2c "$@" ;;
  # Moves the folder that holds the check's folder (TMPDIR) away and puts a link to a
  # folder outside in its place.
  swap-parent)
    if mkdir "$VORTELAN_FAKE_MOVED.once" 2>/dev/null; then
      parent=$(dirname "$(pwd -P)")
      mv "$parent" "$VORTELAN_FAKE_MOVED" && ln -s "$VORTELAN_FAKE_OUTSIDE" "$parent"
    fi
    exec nec2c "$@" ;;
  # Appends 200 MB to a good output (through a child of its own).
  huge) nec2c "$@" && head -c 200000000 /dev/zero >>"$out" ;;
  # Takes its time over each run.
  slow) sleep 0.3 && exec nec2c "$@" ;;
  *) exec nec2c "$@" ;;
esac
