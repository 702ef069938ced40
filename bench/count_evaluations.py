#!/usr/bin/env python3
"""`make bench`: how many frequencies each check asks nec2c for, and in how many
rounds, counted by running the checks through bench/nec2c_logging.sh.

usage: count_evaluations.py VORTELAN RESULTS_JSON [FREQ]

The coarse pass is the runs of the design as drawn at every twentieth point of the
0.1 % grid (FREQ x (0.9 + 0.02 k)). The rounds after it: the longest chain of the other
runs, each started after the one before it in the chain had ended. They are few
(never all the slots), so none of them waits for a slot, only for an answer.
"""

import json
import os
import subprocess
import sys
import tempfile

DESIGNS = ["dipole", "yagi", "vee", "loop", "vertical", "quad", "delta"]
WRAPPER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "nec2c_logging.sh")


def read_log(path):
    runs = []
    with open(path) as log:
        for line in log:
            start, end, count, first, step, rp, digest = line.split()
            runs.append({"start": int(start), "end": int(end), "count": int(count),
                         "first": float(first), "step": float(step), "rp": int(rp),
                         "digest": digest})
    return sorted(runs, key=lambda run: run["start"])


def rounds_after_coarse(runs, freq, stride=20):
    if not runs:
        return 0
    drawn = runs[0]["digest"]

    def coarse(run):
        g = (run["first"] / freq - 0.9) * 1000
        return (run["digest"] == drawn and run["count"] == 1 and abs(g - round(g)) < 0.05
                and round(g) % stride == 0)
    later = [run for run in runs if not coarse(run)]
    depth = []
    for i, run in enumerate(later):
        before = [depth[j] for j in range(i) if later[j]["end"] <= run["start"]]
        depth.append(1 + max(before, default=0))
    return max(depth, default=0)


def frequencies(runs):
    seen = set()
    for run in runs:
        for k in range(run["count"]):
            seen.add(round(run["first"] + k * run["step"], 4))
    return seen


def counted(program, args, freq):
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "nec2c.log")
        env = dict(os.environ, NEC2C_LOG=log)
        done = subprocess.run([program, *args, "--nec2c", WRAPPER], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        runs = read_log(log) if os.path.exists(log) else []
    return {"status": done.returncode, "runs": len(runs),
            "evaluations": sum(run["count"] for run in runs),
            "distinct_frequencies": len(frequencies(runs)),
            "rounds_after_coarse": rounds_after_coarse(runs, freq)}


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    program, results = sys.argv[1], sys.argv[2]
    freq = sys.argv[3] if len(sys.argv) > 3 else "14.2"
    table = {}
    print(f"nec2c evaluations at {freq} MHz (rounds after the coarse pass; target at most 2)")
    print(f"  {'check':<16}{'runs':>6}{'frequencies':>13}{'distinct':>10}{'rounds':>8}")
    for design in DESIGNS:
        table[design] = counted(program, ["check", design, freq], float(freq))
    table["check all"] = counted(program, ["check", "all", freq], float(freq))
    ok = True
    for name, row in table.items():
        ok = ok and row["status"] == 0
        rounds = "" if name == "check all" else str(row["rounds_after_coarse"])
        print(f"  {name:<16}{row['runs']:>6}{row['evaluations']:>13}"
              f"{row['distinct_frequencies']:>10}{rounds:>8}"
              + ("" if row["status"] == 0 else f"   exit {row['status']}"))
    singles = max(row["evaluations"] for name, row in table.items() if name != "check all")
    print(f"  most for one check: {singles} (target at most 30); check all: "
          f"{table['check all']['evaluations']} (target at most 240)")
    with open(results, "w") as out:
        json.dump({"frequency_mhz": float(freq), "checks": table}, out, indent=2)
        out.write("\n")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
