#!/usr/bin/env bash
# Every digit the program shows, against an independent exact computation: seeded
# random frequencies and heights typed in many forms, replayed by tests/e2e/oracle.py.
# ORACLE_SEED fixes the seed; the seed is printed either way.
set -u
program=${1:?usage: oracle_test.sh path/to/vortelan}
exec python3 "$(dirname "$0")/oracle.py" "$program" --cases 400
