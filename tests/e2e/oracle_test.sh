#!/usr/bin/env bash
# Every digit the program shows, against an independent exact computation: seeded
# random frequencies and heights typed in many forms, replayed by tests/e2e/oracle.py.
# ORACLE_SEED fixes the seed; the seed is printed either way.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"
python3 "$(dirname "$0")/oracle.py" "$VORTELAN" --cases 400 || fail "the oracle found differences"
