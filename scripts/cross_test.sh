#!/usr/bin/env bash
# The program built for other Debian architectures with Debian's cross compilers and
# tested under qemu-user: the unit and screen tests, the scripted end-to-end tests, the
# oracle's cases, and the scripted tours, whose frames, printer copies and exit
# statuses must equal this machine's byte for byte; then its Debian package.
#
#   scripts/cross_test.sh NATIVE_BUILD JOBS [ARCH...]    (ARCH: arm64, armhf; default both)
#
# Each architecture builds in NATIVE_BUILD-ARCH, with GoogleTest compiled for it from
# Debian's googletest sources. CMAKE_FLAGS from the environment reach every configure.
set -euo pipefail

native=$(realpath "$1")
jobs=$2
shift 2
[ $# -gt 0 ] || set -- arm64 armhf
source_dir=$(realpath "$(dirname "$0")/..")
read -r -a cmake_flags <<<"${CMAKE_FLAGS:-}"

# Scripted end-to-end tests that run the program with keys from a pipe; the terminal
# tests (tmux), valgrind and the packaging stay native.
scripted_tests=(scripted designs_scripted quad_scripted printer_scripted)

failures=0
fail() {
  echo "cross-test: FAIL: $*" >&2
  failures=$((failures + 1))
}

triplet_of() {
  case $1 in
    arm64) echo aarch64-linux-gnu ;;
    armhf) echo arm-linux-gnueabihf ;;
    *) return 1 ;;
  esac
}

# run_tour PROGRAM OUT_DIR NAME: the named key script through PROGRAM; keeps its
# frames, printer copy and exit status.
run_tour() {
  local program=$1 out=$2 name=$3
  mkdir -p "$out"
  rm -f "$out/$name.lpt"
  (
    source "$source_dir/tests/e2e/tour.sh"
    case $name in
      tour) tour_keys ;;
      boundaries) boundary_keys ;;
      overflow*) overflow_keys "${name#overflow}" ;;
    esac
  ) >"$out/$name.keys"
  local status=0
  VORTELAN_LPT1=$out/$name.lpt "$program" <"$out/$name.keys" >"$out/$name.frames" \
    2>"$out/$name.err" || status=$?
  echo "$status" >"$out/$name.status"
}

tours=(tour boundaries)
source "$source_dir/tests/e2e/tour.sh"
for ((n = 1; n <= overflow_runs; n++)); do tours+=("overflow$n"); done
for name in "${tours[@]}"; do run_tour "$native/vortelan" "$native/tours" "$name"; done

start=$SECONDS
for arch in "$@"; do
  arch_start=$SECONDS
  triplet=$(triplet_of "$arch") || {
    echo "cross-test: no toolchain for '$arch' (arm64, armhf)" >&2
    exit 2
  }
  toolchain=$source_dir/cmake/toolchains/$triplet.cmake
  emulator=$(sed -n 's/^set(VORTELAN_EMULATOR \(.*\))$/\1/p' "$toolchain")
  build=$native-$arch
  echo "cross-test: $arch ($triplet, $emulator)"

  gtest=$build/googletest-prefix
  if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest" \
      >/dev/null
    cmake --build "$build/googletest" -j "$jobs" >/dev/null
    cmake --install "$build/googletest" >/dev/null
  fi
  cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$gtest" -DBUILD_TESTING=ON \
    "${cmake_flags[@]}" >/dev/null
  cmake --build "$build" -j "$jobs"

  # The unit and screen tests, each under the emulator (the toolchain names it), each
  # with a time limit.
  ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 120 -L '^(unit|screen)$' ||
    fail "$arch: unit and screen tests"

  # The program as the scripts run it: through the emulator.
  emulated=$build/vortelan-emulated
  printf '#!/bin/sh\nexec %s %q "$@"\n' "$emulator" "$build/vortelan" >"$emulated"
  chmod +x "$emulated"
  for t in "${scripted_tests[@]}"; do
    bash "$source_dir/tests/e2e/${t}_test.sh" "$emulated" >"$build/$t.log" 2>&1 ||
      fail "$arch: e2e $t (see $build/$t.log)"
  done
  python3 "$source_dir/tests/e2e/oracle.py" "$emulated" --cases 200 >"$build/oracle.log" 2>&1 ||
    fail "$arch: the oracle's cases (see $build/oracle.log)"

  # The tours, byte for byte against this machine's.
  for name in "${tours[@]}"; do
    run_tour "$emulated" "$build/tours" "$name"
    for part in frames lpt status err; do
      a=$native/tours/$name.$part b=$build/tours/$name.$part
      [ -e "$a" ] || [ -e "$b" ] || continue
      cmp -s "$a" "$b" || fail "$arch: the $name tour's $part differ from amd64's: diff $a $b"
    done
  done
  # The package: this architecture in its control file, its machine in the program.
  rm -f "$build"/vortelan_*.deb
  (cd "$build" && DEB_HOST_ARCH=$arch cpack -G DEB -B "$build" >/dev/null) ||
    fail "$arch: cpack"
  deb=$(ls "$build"/vortelan_*_"$arch".deb 2>/dev/null) || true
  if [ -n "$deb" ]; then
    rm -rf "$build/deb" && dpkg-deb -x "$deb" "$build/deb"
    machine=$(file -b "$build/deb/usr/bin/vortelan")
    echo "cross-test: $(basename "$deb"): $(dpkg-deb -f "$deb" Architecture), ${machine%%, BuildID*}"
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "$arch: the package's Architecture"
    case $arch:$machine in
      arm64:*"ARM aarch64"* | armhf:*"32-bit"*"ARM, EABI5"*) ;;
      *) fail "$arch: the packaged program is for another machine: $machine" ;;
    esac
  else
    fail "$arch: no vortelan_*_$arch.deb"
  fi

  frames=$(cat "$build"/tours/*.frames | grep -c $'^\f$')
  echo "cross-test: $arch: $frames tour frames equal to amd64's; $((SECONDS - arch_start)) s"
done
echo "cross-test: $* in $((SECONDS - start)) s, $failures failures"
[ "$failures" -eq 0 ]
