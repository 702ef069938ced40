#!/bin/sh
# A stand-in for nec2c that runs the real one and appends one line per run to
# $NEC2C_LOG: start and end (ns since the epoch), the frequencies the deck asks
# for (FR: count, first MHz, step MHz), whether it asks for a pattern (RP cards)
# and a digest of its geometry, which tells the design as drawn from a trimmed one.
deck=
for arg; do
  case $arg in -i*) deck=${arg#-i} ;; esac
done
start=$(date +%s%N)
"${NEC2C_REAL:-nec2c}" "$@"
status=$?
end=$(date +%s%N)
if [ -n "$NEC2C_LOG" ] && [ -r "$deck" ]; then
  digest=$(grep -E '^(GW|GM|GA)' "$deck" | cksum | cut -d' ' -f1)
  awk -v start="$start" -v end="$end" -v digest="$digest" '
    $1 == "FR" { count += $3; if (first == "") { first = $6; step = $7 } }
    $1 == "RP" { rp++ }
    END { printf "%s %s %d %s %s %d %s\n", start, end, count, first, step, rp + 0, digest }
  ' "$deck" >> "$NEC2C_LOG"
fi
exit $status
