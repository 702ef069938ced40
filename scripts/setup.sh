#!/usr/bin/env bash
# Checks for the Debian packages that the build and the tests need, and installs
# the missing ones when run as root (otherwise prints the command and stops).
set -euo pipefail

packages=(g++ cmake ninja-build make pkg-config libncurses-dev libgtest-dev tmux ncurses-term
  cups-daemon cups-client cups-bsd groff-base dpkg-dev clang libclang-rt-14-dev valgrind python3)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: missing packages: ${missing[*]}" >&2
  echo "setup: install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
