#!/usr/bin/env bash
# The program as a Linux command: its arguments, the install tree, the manual
# page and the Debian package. Usage: packaging_test.sh path/to/vortelan
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"
keep_going
program=$(realpath "$VORTELAN")
build=$(dirname "$program")
source_dir=$(realpath "$(dirname "$0")/../..")
manual="$source_dir/man/vortelan.1"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
work=$WORK

# The released binary is hardened as Debian builds its packages (PIE, stack protector,
# fortified libc calls, full RELRO), which only a Release build is. Debian 12's start
# files carry no IBT/SHSTK note, so no program linked there has control-flow
# protection: that one check is left out.
check_hardening() {
  local what=$1 binary=$2
  if [ "$build_type" != Release ]; then
    echo "hardening: $what not checked: a $build_type build is not hardened, Release is"
  elif ! command -v hardening-check >/dev/null; then
    fail "hardening-check is missing (scripts/setup.sh installs devscripts)"
  elif ! hardening-check --nocfprotection "$binary" >"$work/hardening" 2>&1; then
    fail "hardening-check on $what: $(cat "$work/hardening")"
  fi
}

# Runs the program with the given arguments; leaves status, out and err.
run() {
  "$program" "$@" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# --- Arguments ---------------------------------------------------------------

[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

for help in --help -h; do
  run "$help"
  [ "$status" -eq 0 ] || fail "$help: status $status"
  [[ "$out" == "Usage: vortelan [--help | --version]"* ]] || fail "$help: stdout is not the usage: $out"
  [ -z "$err" ] || fail "$help: wrote to stderr: $err"
done

run --version
[ "$status" -eq 0 ] || fail "--version: status $status"
[ "$out" = "vortelan $version" ] || fail "--version printed '$out', expected 'vortelan $version'"
[ -z "$err" ] || fail "--version: wrote to stderr: $err"

# An answer that cannot be written is a failure, said on stderr.
"$program" --help >/dev/full 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "--help into a full device: status $status, expected 1"
[ -s "$work/err" ] || fail "--help into a full device: nothing on stderr"

# A bad command line: one line naming it, one pointing to --help, on stderr, status 2.
for args in "--frobnicate" "14.2" "--help extra" "-" "-- --help"; do
  # shellcheck disable=SC2086 # the words of $args are the arguments
  run $args
  [ "$status" -eq 2 ] || fail "'$args': status $status, expected 2"
  [ -z "$out" ] || fail "'$args': wrote to stdout: $out"
  first=$(head -n 1 <<<"$err")
  [[ "$first" == "vortelan: "*"'"*"'" ]] || fail "'$args': first line of stderr is '$first'"
  [ "$(tail -n +2 <<<"$err")" = "Try 'vortelan --help' for more information." ] ||
    fail "'$args': stderr after the first line is not the pointer to --help: $err"
done

# "--" ends the options: the program runs.
printf 9 | "$program" -- >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "--: status $status, expected 0"
grep -q '^ENTER THE NUMBER OF THE ANTENNA TYPE YOU DESIRE:' "$work/out" || fail "--: no menu"
[ -s "$work/err" ] && fail "--: wrote to stderr: $(cat "$work/err")"

# --- Install tree --------------------------------------------------------------

# What `make install DESTDIR=... PREFIX=...` runs, staged into a scratch tree.
stage="$work/stage"
prefix="$stage/usr/local"
if DESTDIR="$stage" cmake --install "$build" --prefix /usr/local >"$work/install.log" 2>&1; then
  installed=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
  [ "$installed" = "./bin/vortelan ./share/man/man1/vortelan.1 " ] ||
    fail "install tree holds: $installed"
  [ -x "$prefix/bin/vortelan" ] || fail "installed program is not executable"
  [ "$("$prefix/bin/vortelan" --version)" = "vortelan $version" ] ||
    fail "installed program does not answer --version"
  cmp -s "$manual" "$prefix/share/man/man1/vortelan.1" || fail "installed manual differs from man/vortelan.1"
  check_hardening "the installed bin/vortelan" "$prefix/bin/vortelan"
else
  fail "cmake --install failed: $(cat "$work/install.log")"
fi

# --- Manual page -----------------------------------------------------------------

warnings=$(groff -ww -z -man "$manual" 2>&1) || fail "groff failed on the manual"
[ -z "$warnings" ] || fail "groff warns about the manual: $warnings"
if command -v man >/dev/null; then
  rendered=$(MANWIDTH=80 man -l "$manual" 2>"$work/man.err")
  [ -s "$work/man.err" ] && fail "man -l warns: $(cat "$work/man.err")"
else
  rendered=$(groff -man -Tutf8 -P-cbou "$manual" 2>/dev/null)
fi
grep -q "^vortelan $version " <<<"$rendered" || fail "the manual's footer does not name version $version"
# What the manual must tell a user, including every option the usage names.
for topic in NAME SYNOPSIS OPTIONS SCREENS "LINE EDITOR" "SCRIPTED USE" ENVIRONMENT \
  "EXIT STATUS" EXAMPLES VORTELAN_LPT1 NO_COLOR TERM --help -h --version; do
  grep -qe "$topic" <<<"$rendered" || fail "the manual does not mention $topic"
done

# The manual's scripted example must be true: same keys, same status, and the
# result line it shows in the second of three frames.
keys=$(sed -n "s/^ *\\$ printf '\\(.*\\)' | vortelan > frames\$/\\1/p" <<<"$rendered")
shown=$(grep -A 4 "vortelan > frames" <<<"$rendered" | sed -n 's/^ *\(NECESSARY .*\)$/\1/p')
if [ -z "$keys" ] || [ -z "$shown" ]; then
  fail "the manual's scripted example is not found"
else
  # shellcheck disable=SC2059 # the keys are a printf format, as in the manual
  printf "$keys" | "$program" >"$work/frames" 2>"$work/frames.err"
  example_status=$?
  [ "$example_status" -eq 0 ] || fail "the manual's example ends with status $example_status"
  frames=$(grep -c $'^\f$' "$work/frames")
  [ "$frames" -eq 3 ] || fail "the manual's example writes $frames frames, not 3"
  awk 'BEGIN { RS = "\f\n" } NR == 2' "$work/frames" | grep -qxF "$shown" ||
    fail "the second frame of the manual's example lacks: $shown"
fi

# --- Debian package ----------------------------------------------------------------

if cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1; then
  deb=$(ls "$work"/deb/vortelan_*.deb 2>/dev/null | head -n 1)
else
  deb=
fi
if [ -z "$deb" ]; then
  fail "cpack made no .deb: $(cat "$work/cpack.log")"
else
  arch=$(dpkg --print-architecture)
  [ "$(basename "$deb")" = "vortelan_${version}_${arch}.deb" ] || fail "package file is $(basename "$deb")"

  # Contents: the program, the gzipped manual, the copyright and the changelog, owned
  # by root, sane modes.
  contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }')
  expected="-rwxr-xr-x root/root ./usr/bin/vortelan
-rw-r--r-- root/root ./usr/share/doc/vortelan/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/vortelan/copyright
-rw-r--r-- root/root ./usr/share/man/man1/vortelan.1.gz"
  [ "$contents" = "$expected" ] || fail "package contents: $contents"

  dpkg-deb -x "$deb" "$work/root"
  zcat "$work/root/usr/share/man/man1/vortelan.1.gz" | cmp -s - "$manual" ||
    fail "packaged manual differs from man/vortelan.1"
  [ "$("$work/root/usr/bin/vortelan" --version)" = "vortelan $version" ] ||
    fail "packaged program does not answer --version"
  check_hardening "the packaged usr/bin/vortelan" "$work/root/usr/bin/vortelan"

  # The copyright file in Debian's machine-readable form, its licence text that of LICENSE.
  copyright="$work/root/usr/share/doc/vortelan/copyright"
  head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright: no Format line"
  grep -qx 'Copyright: 2026 The VORTELAN developers' "$copyright" || fail "copyright: no Copyright line"
  grep -qx 'License: Expat' "$copyright" || fail "copyright: the licence is not named Expat"
  sed -n '/^License: Expat$/,$ { /^License/d; s/^ \.$//; s/^ //; p }' "$copyright" |
    cmp -s - <(sed '1,/^Copyright/d' "$source_dir/LICENSE" | sed '1{/^$/d}') ||
    fail "copyright: the licence text differs from LICENSE"

  # The changelog's latest entry is this version, by the package's maintainer.
  changelog="$work/root/usr/share/doc/vortelan/changelog.gz"
  entry=$(zcat "$changelog" | dpkg-parsechangelog -l - -S Version 2>&1)
  [ "$entry" = "$version" ] || fail "changelog's latest entry is '$entry', not $version"
  [ "$(zcat "$changelog" | dpkg-parsechangelog -l - -S Maintainer)" = "$(dpkg-deb -f "$deb" Maintainer)" ] ||
    fail "changelog's maintainer is not the package's"

  # Debian's own checks find no error; the rest is shown. As root it notes that on stderr.
  if ! command -v lintian >/dev/null; then
    fail "lintian is missing (scripts/setup.sh installs it)"
  elif ! lintian --display-info "$deb" >"$work/lintian" 2>"$work/lintian.err" ||
    grep -q '^E: ' "$work/lintian"; then
    fail "lintian: $(cat "$work/lintian" "$work/lintian.err")"
  else
    sed 's/^/lintian: /' "$work/lintian"
  fi

  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = vortelan ] || fail "Package: $(field Package)"
  [ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
  [ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
  [ "$(field Section)" = hamradio ] || fail "Section: $(field Section)"
  [[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
  [ "$(field Description | head -n 1)" = "wire antenna dimension calculator for the radio amateur" ] ||
    fail "Description: $(field Description | head -n 1)"
  [ "$(field Description | wc -l)" -gt 1 ] || fail "Description has no long text"

  # Every shared library the program loads must come from a package it depends on.
  depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g' | sed '/^$/d')
  for library in $(ldd "$program" | grep -o '/[^ ]*'); do
    owner=
    for path in "$library" "$(realpath "$library")" "${library#/usr}" "/usr$library"; do
      owner=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1) && [ -n "$owner" ] && break
    done
    if [ -z "$owner" ]; then
      fail "no Debian package owns $library"
    elif ! grep -qx "$owner" <<<"$depends"; then
      fail "Depends ($(field Depends)) lacks $owner, which provides $library"
    fi
  done
fi

echo "packaging: all checks passed"
