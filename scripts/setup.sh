#!/usr/bin/env bash
# Installs the Debian packages of the named lists (default: run) that are missing,
# when run as root; otherwise prints the apt-get command and stops.
#
#   scripts/setup.sh run         building and running the program (make run)
#   scripts/setup.sh run test    also the tests and their tools (make test)
#
# A list is scripts/packages/NAME.list: one package a line, # for comments. A line
# "@some-name" is worked out by the function resolve_some_name below, for a package whose
# name differs between releases. A new list is a new file.
set -euo pipefail

lists_dir="$(dirname "$0")/packages"
[ $# -gt 0 ] || set -- run

apt_get() { apt-get -o DPkg::Lock::Timeout=600 "$@"; }

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

known() { installed "$1" || apt-cache show "$1" >/dev/null 2>&1; }

# The compiler-rt package (sanitizers, libFuzzer) of the clang that is installed or
# would be: libclang-rt-N-dev, or libclang-common-N-dev in releases before it.
resolve_clang_runtime() {
  local clang
  clang=$(dpkg-query -W -f='${Depends}' clang 2>/dev/null | grep -o 'clang-[0-9]\+' | head -n 1) ||
    true
  if [ -z "$clang" ]; then
    clang=$(apt-cache depends clang 2>/dev/null |
      sed -n 's/^ *Depends: \(clang-[0-9]\+\)$/\1/p' | head -n 1) || true
  fi
  [ -n "$clang" ] || return 1
  local p
  for p in "libclang-rt-${clang#clang-}-dev" "libclang-common-${clang#clang-}-dev"; do
    if known "$p"; then
      echo "$p"
      return 0
    fi
  done
  return 1
}

packages=()
resolvers=()
for list in "$@"; do
  file="$lists_dir/$list.list"
  if [ ! -f "$file" ]; then
    echo "setup: no package list '$list' (the lists are in $lists_dir)" >&2
    exit 2
  fi
  while read -r entry _; do
    case "$entry" in
      '' | '#'*) ;;
      @*) resolvers+=("${entry#@}") ;;
      *) packages+=("$entry") ;;
    esac
  done <"$file"
done

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

# Names worked out from apt's view need its package lists, which a fresh machine
# may not have yet.
updated=false
unresolved=()
for r in "${resolvers[@]}"; do
  if p=$(resolve_"${r//-/_}"); then
    installed "$p" || missing+=("$p")
  else
    unresolved+=("$r")
  fi
done
if [ ${#unresolved[@]} -gt 0 ] && [ "$(id -u)" -eq 0 ]; then
  apt_get update -qq
  updated=true
  for r in "${unresolved[@]}"; do
    if ! p=$(resolve_"${r//-/_}"); then
      echo "setup: this distribution offers no package for '$r'" >&2
      exit 1
    fi
    installed "$p" || missing+=("$p")
  done
  unresolved=()
fi
[ ${#missing[@]} -eq 0 ] && [ ${#unresolved[@]} -eq 0 ] && exit 0

# A package of another architecture (name:arch) needs dpkg to know that architecture.
known_architectures=" $(dpkg --print-architecture) $(dpkg --print-foreign-architectures | tr '\n' ' ') "
new_architectures=()
for p in "${missing[@]}"; do
  a=${p##*:}
  [ "$a" != "$p" ] || continue
  case "$known_architectures" in
    *" $a "*) ;;
    *)
      new_architectures+=("$a")
      known_architectures+="$a "
      ;;
  esac
done

if [ "$(id -u)" -eq 0 ]; then
  for a in "${new_architectures[@]}"; do
    echo "setup: adding the architecture $a"
    dpkg --add-architecture "$a"
    updated=false
  done
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $updated || apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
else
  [ ${#unresolved[@]} -eq 0 ] || echo "setup: apt knows no package for ${unresolved[*]/#/@} yet:" \
    "run 'sudo apt-get update', then this again" >&2
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: missing packages: ${missing[*]}" >&2
    echo "setup: install them with:" >&2
    for a in "${new_architectures[@]}"; do echo "  sudo dpkg --add-architecture $a" >&2; done
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  fi
  exit 1
fi
