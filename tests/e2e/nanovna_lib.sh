# The NanoVNA simulator for the end-to-end tests, sourced after lib.sh:
#
#   start_sim [SIMULATOR-OPTION]...   a simulated analyser at $PORT, answering with the
#                                     nec2c impedance of the 14.2 MHz dipole ($TABLE)
#   stop_sim                          ends it (also at the end of the test)

SIM=$(dirname "$VORTELAN")/nanovna_sim
TABLE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../fixtures/nanovna" && pwd)/dipole_14200.csv
PORT="$WORK/ttyNANO"
sim_pid=

start_sim() {
  stop_sim
  "$SIM" --link "$PORT" --table "$TABLE" "$@" &
  sim_pid=$!
  e2e_poll 5 test -L "$PORT" || fail "the simulator did not start"
}

stop_sim() {
  [ -z "$sim_pid" ] && return
  kill "$sim_pid" 2>/dev/null
  wait "$sim_pid" 2>/dev/null
  sim_pid=
}
on_exit stop_sim
