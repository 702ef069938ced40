# The set-up on a machine with nothing installed: `make run` asks apt-get for the run
# list alone, builds the program and starts it; the test set-up names the clang
# runtime that the distribution offers. dpkg-query, apt-get, apt-cache and id are
# fakes early on PATH. Usage: setup_test.sh path/to/vortelan (only its source is used)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"

source_dir=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")

# The fake distribution: $WORK/clang names the clang-N that the clang package pulls
# in, $WORK/offered the packages that apt-cache knows beyond those.
mkdir "$WORK/bin"
cat >"$WORK/bin/dpkg-query" <<'EOF'
#!/bin/sh
echo "dpkg-query: no packages found matching $*" >&2
exit 1
EOF
cat >"$WORK/bin/apt-get" <<EOF
#!/bin/sh
echo "\$*" >>"$WORK/apt-get.log"
EOF
cat >"$WORK/bin/apt-cache" <<EOF
#!/bin/sh
case "\$1" in
  depends) [ "\$2" = clang ] && echo clang && echo "  Depends: \$(cat "$WORK/clang")" ;;
  show) grep -qx "\$2" "$WORK/offered" && echo "Package: \$2" ;;
  *) false ;;
esac
EOF
cat >"$WORK/bin/id" <<'EOF'
#!/bin/sh
[ "$1" = -u ] && echo 0 && exit 0
exec /usr/bin/id "$@"
EOF
chmod +x "$WORK"/bin/*
fake_path="$WORK/bin:$PATH"


# What the set-up asked apt-get to install, one package a line, sorted.
asked() { sed -n 's/^.* install .*--no-install-recommends //p' "$WORK/apt-get.log" | tr ' ' '\n' | sort; }
list() { sed 's/#.*//; /^[[:space:]]*$/d; /^@/d' "$source_dir/scripts/packages/$1.list" | sort; }

# --- make run -----------------------------------------------------------------------

echo clang-14 >"$WORK/clang"
: >"$WORK/offered"
: >"$WORK/apt-get.log"
make_run() {
  env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS PATH="$fake_path" \
    make -s -C "$source_dir" run BUILD="$WORK/build" JOBS=4 >"$WORK/frames" 2>"$WORK/make.err"
}

printf 9 | make_run
status=$?
[ "$status" -eq 0 ] || fail "make run: status $status: $(cat "$WORK/make.err")"
[ "$(asked)" = "$(list run)" ] || fail "make run asked apt-get for: $(asked | tr '\n' ' ')"
test_only=$(asked | grep -xFf <(list test); asked | grep -E 'cups|valgrind|tmux|clang|gtest|googletest')
[ -z "$test_only" ] || fail "make run asked for test packages: $(tr '\n' ' ' <<<"$test_only")"
grep -q '^ENTER THE NUMBER OF THE ANTENNA TYPE YOU DESIRE:' "$WORK/frames" ||
  fail "make run did not start the program: $(head -c 300 "$WORK/frames")"
[ -e "$WORK/build/tests" ] && fail "make run configured the tests"
grep -q numeric_unit_tests "$WORK/build/build.ninja" && fail "make run set up the test binary"

# A program that fails is a make that fails (make has no status but 2 for it).
printf 1 | make_run
status=$?
[ "$status" -ne 0 ] || fail "make run: status 0 after the program failed"
grep -q "Input past end of file" "$WORK/make.err" || fail "make run lost the program's report: $(cat "$WORK/make.err")"

# --- the test set-up: the clang runtime follows the distribution ----------------------

# clang's version, the packages apt knows, the runtime the set-up must ask for.
while read -r clang offered runtime; do
  echo "$clang" >"$WORK/clang"
  tr , '\n' <<<"$offered" >"$WORK/offered"
  : >"$WORK/apt-get.log"
  env PATH="$fake_path" bash "$source_dir/scripts/setup.sh" run test >/dev/null 2>"$WORK/setup.err"
  status=$?
  expected=$( (list run; list test; echo "$runtime") | sort)
  if [ "$runtime" = none ]; then
    [ "$status" -ne 0 ] || fail "$clang without a runtime: status 0"
    grep -q "clang-runtime" "$WORK/setup.err" || fail "$clang without a runtime: $(cat "$WORK/setup.err")"
  elif [ "$status" -ne 0 ]; then
    fail "$clang: status $status: $(cat "$WORK/setup.err")"
  elif [ "$(asked)" != "$expected" ]; then
    fail "$clang: asked apt-get for $(asked | tr '\n' ' ')"
  fi
done <<'EOF'
clang-19 libclang-rt-19-dev,libclang-common-19-dev libclang-rt-19-dev
clang-11 libclang-common-11-dev libclang-common-11-dev
clang-16 libclang-rt-14-dev none
EOF

echo "ok"
