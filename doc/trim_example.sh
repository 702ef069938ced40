#!/bin/bash
# Makes the trim example of the README and the man page: a stand-in for an analyser's
# sweep (nec2c on the dipole hung over poor ground in a PVC jacket, neither of which the
# trim is told), then the trim of it, its report and its picture.
#
#   bash doc/trim_example.sh [build/vortelan]
set -euo pipefail
vortelan=${1:-build/vortelan}
doc=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$vortelan" deck dipole 14.2 --ground poor --insulation pvc:0.8mm -o "$work/real.nec"
(cd "$work" && nec2c -ireal.nec -oreal.out >/dev/null)
# The impedance at each frequency, 13.6 to 14.8 MHz, as S11 on 50 ohms, 6 digits as
# an analyser writes them.
python3 - "$work/real.out" >"$doc/trim-example.s1p" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
mhz = [float(f) for f in re.findall(r"FREQUENCY : (\S+) MHz", text)]
# Each frequency's input line: tag, segment, voltage, current, then the impedance.
rows = [block.split("\n")[3].split() for block in text.split("ANTENNA INPUT PARAMETERS")[1:]]
print("! dipole for 14.2 MHz, 10 m over poor ground, PVC jacket: simulated by nec2c")
print("# MHz S RI R 50")
for f, row in zip(mhz, rows):
    z = complex(float(row[6]), float(row[7]))
    s = (z - 50) / (z + 50)
    if 13.6 <= f <= 14.8:
        print(f"{f:.4f} {s.real:.6f} {s.imag:.6f}")
PY
vortelan=$(cd "$(dirname "$vortelan")" && pwd)/$(basename "$vortelan")
cd "$doc"
LC_ALL=C.UTF-8 "$vortelan" trim dipole 14.2 trim-example.s1p --band 20m --svg trim-example.svg \
  >trim-example.txt
rsvg-convert trim-example.svg -o trim-example.png
