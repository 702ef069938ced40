#!/usr/bin/env python3
"""The check's answers against nec2c's own full sweep (the deck of `vortelan deck`:
201 frequencies, 0.1 % apart), for every design at 3.6, 14.2 and 28.5 MHz over
average ground: the resonance within 0.02 %, the 2:1 edges within 1 kHz, the trimmed
design within 0.05 % of FREQ, and the SWR curve of the terminal plot drawn within a
dot (or 0.1 of SWR) of the full sweep's (as the plot of a dense sweep draws it). The full sweeps run in parallel, one nec2c each.

usage: check_accuracy_test.py VORTELAN
"""

import concurrent.futures
import hashlib
import json
import os
import subprocess
import sys
import tempfile

CASES = [(design, shape, freq)
         for freq in ("3.6", "14.2", "28.5")
         for design, shape in (("dipole", None), ("yagi", None), ("vee", None),
                               ("loop", "square"), ("loop", "triangle"),
                               ("vertical", None), ("quad", None), ("delta", None))]
# At 3.6 MHz the loops are too tall for the 10 m default: every feed point (not the
# vee's apex, which its legs place) at 25 m there.
def options(design, shape, freq):
    return ((["--shape", shape] if shape else []) +
            (["--height", "25"] if freq == "3.6" and design != "vee" else []))


PLOT_DOTS_X, PLOT_DOTS_Y = 120, 40  # the braille plot: 60 x 10 cells of 2 x 4 dots


def swr(r, x, z0=50.0):
    gamma = abs(complex(r - z0, x) / complex(r + z0, x))
    return 1e6 if gamma >= 1 else min(1e6, (1 + gamma) / (1 - gamma))


def read_impedances(text):
    """(R, X) at every frequency of a nec2c output, in order."""
    lines = text.splitlines()
    found = []
    for i, line in enumerate(lines):
        if "TAG" in line and "IMPEDANCE (OHMS)" in line:
            fields = lines[i + 2].split()
            found.append((float(fields[6]), float(fields[7])))
    return found


FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "nec2c",
                       "full_sweeps.json")


def case_name(design, shape, freq):
    return " ".join(word for word in (design, shape, freq) if word)


def full_sweep(program, design, shape, freq, folder, recorded):
    """(MHz, R, X, SWR) at every frequency of the design's deck, and the record of it."""
    name = case_name(design, shape, freq).replace(" ", "-")
    deck, out = os.path.join(folder, name + ".nec"), os.path.join(folder, name + ".out")
    args = [program, "deck", design, freq, "-o", deck] + options(design, shape, freq)
    subprocess.run(args, check=True)
    with open(deck) as text:
        # No pattern, only the impedances: XQ in place of the RP cards.
        cards = [card for card in text if not card.startswith(("RP", "XQ", "EN"))]
    cards += ["XQ\n", "EN\n"]
    digest = hashlib.sha256("".join(cards).encode()).hexdigest()
    record = recorded.get(case_name(design, shape, freq))
    if record is None or record["deck_sha256"] != digest:
        with open(deck, "w") as text:
            text.writelines(cards)
        subprocess.run(["nec2c", "-i" + deck, "-o" + out], check=True, stdout=subprocess.DEVNULL)
        with open(out) as text:
            record = {"deck_sha256": digest, "r_x_ohm": read_impedances(text.read())}
    f = float(freq)
    points = [(f * (900 + g) / 1000, r, x, swr(r, x)) for g, (r, x) in enumerate(record["r_x_ohm"])]
    return points, record


def checked(program, design, shape, freq):
    """The check's JSON report and its text report (in UTF-8, with the braille plot)."""
    args = [program, "check", design, freq] + options(design, shape, freq)
    env = dict(os.environ, LC_ALL="C.UTF-8")
    report = subprocess.run(args + ["--json"], check=True, capture_output=True, text=True)
    text = subprocess.run(args, check=True, capture_output=True, text=True, env=env)
    return json.loads(report.stdout), text.stdout


# The same reading of a sweep as the check's: the rising zero of X nearest FREQ and the
# band of SWR <= 2 around the lowest SWR, each by linear interpolation.
def resonance(points, f):
    best = None
    for a, b in zip(points, points[1:]):
        if a[2] < 0 <= b[2]:
            mhz = a[0] + (b[0] - a[0]) * -a[2] / (b[2] - a[2])
            if best is None or abs(mhz - f) < abs(best[0] - f):
                best = (mhz, (b[2] - a[2]) / (b[0] - a[0]))
    return best


def band(points):
    low = high = min(range(len(points)), key=lambda i: points[i][3])
    if points[low][3] > 2:
        return None
    while low > 0 and points[low - 1][3] <= 2:
        low -= 1
    while high + 1 < len(points) and points[high + 1][3] <= 2:
        high += 1
    if low == 0 or high + 1 == len(points):
        return None

    def edge(outside, inside):
        return outside[0] + (inside[0] - outside[0]) * (outside[3] - 2) / (outside[3] - inside[3])
    return edge(points[low - 1], points[low]), edge(points[high + 1], points[high])


def plot_rows(points):
    """The dot row of the full sweep's curve in every dot column, drawn as a plot of a
    dense sweep is: straight between neighbours (None above the top)."""
    # 1 to 3, widened only when the minimum is above 2, to keep it in the lower half.
    lowest = min(p[3] for p in points)
    top = 3.0 if lowest <= 2 else float(-(-(1 + 2 * (lowest - 1)) // 1))
    low, high = points[0][0], points[-1][0]
    rows = []
    for x in range(PLOT_DOTS_X):
        mhz = low + (high - low) * x / (PLOT_DOTS_X - 1)
        above = next((i for i, p in enumerate(points) if p[0] >= mhz), len(points) - 1)
        a, b = points[max(above - 1, 0)], points[above]
        s = a[3] if b[0] == a[0] else a[3] + (b[3] - a[3]) * (mhz - a[0]) / (b[0] - a[0])
        rows.append(None if s > top else round((s - 1) / (top - 1) * (PLOT_DOTS_Y - 1)))
    return top, rows


def lit_dots(text):
    """The plot of a check's text report: its top and the lit dot rows of each column."""
    lines = text.splitlines()
    first = next(i for i, line in enumerate(lines) if line.startswith("SWR on the")) + 1
    top = float(lines[first].split()[0])
    columns = [set() for _ in range(PLOT_DOTS_X)]
    bits = [(0x01, 0, 0), (0x08, 1, 0), (0x02, 0, 1), (0x10, 1, 1),
            (0x04, 0, 2), (0x20, 1, 2), (0x40, 0, 3), (0x80, 1, 3)]
    for row in range(10):
        cells = lines[first + row][6:]
        for column, cell in enumerate(cells):
            code = ord(cell) - 0x2800
            for bit, dx, dy in bits:
                if code & bit:
                    columns[column * 2 + dx].add(PLOT_DOTS_Y - 1 - (row * 4 + dy))
    return top, columns


def compare(case, full, report, text):
    design, shape, freq = case
    f = float(freq)
    name = f"{design} {shape or ''} {freq}".replace("  ", " ")
    faults, figures = [], {}
    expected = resonance(full, f)
    if expected is None:
        if report["resonance_mhz"] is not None:
            faults.append("a resonance where the full sweep has none")
    else:
        got = report["resonance_mhz"]
        apart = abs(got / expected[0] - 1) * 100 if got else float("inf")
        figures["resonance_apart_percent"] = apart
        if apart > 0.02:
            faults.append(f"resonance {got} MHz, full sweep {expected[0]:.6f} ({apart:.4f} % apart)")
        # The trimmed design's resonance from its reactance at FREQ and the full
        # sweep's slope, scaled to it (resonance goes nearly as 1 / length).
        if report["trim_factor"] is None:
            faults.append("no trim")
        else:
            slope = expected[1] * report["trim_factor"]
            trimmed = abs(report["trimmed_x_ohm"] / slope / f) * 100
            figures["trim_off_percent"] = trimmed
            if trimmed > 0.05:
                faults.append(f"the trimmed design resonates {trimmed:.4f} % off FREQ")
    edges = band(full)
    got = report["bandwidth_mhz"]
    if (edges is None) != (got is None):
        faults.append(f"2:1 band {got}, full sweep {edges}")
    elif edges:
        khz = max(abs(got[0] - edges[0]), abs(got[1] - edges[1])) * 1000
        figures["edges_apart_khz"] = khz
        if khz > 1:
            faults.append(f"2:1 edges {got}, full sweep {edges} ({khz:.3f} kHz apart)")
    # Every dot of the full sweep's curve has a dot of the check's plot beside it.
    top, rows = plot_rows(full)
    drawn_top, columns = lit_dots(text)
    if drawn_top != top:
        faults.append(f"the plot goes up to {drawn_top}, the full sweep's to {top}")
    worst = max((min((abs(y - lit) for lit in column), default=PLOT_DOTS_Y)
                 for y, column in zip(rows, columns) if y is not None), default=0)
    figures["plot_dots_apart"] = worst
    # A dot, or 0.1 of SWR where the scale from 1 to 3 makes a dot finer than that.
    if worst > max(1, round(0.1 / ((top - 1) / (PLOT_DOTS_Y - 1)))):
        faults.append(f"the plot's curve is {worst} dots from the full sweep's")
    figures["sweep_points"] = len(report["sweep"])
    return name, faults, figures


def main():
    record = sys.argv[1] == "--record"
    program = sys.argv[-1]
    recorded = {}
    if not record and os.path.exists(FIXTURE):
        with open(FIXTURE) as text:
            recorded = json.load(text)
    workers = max(2, min(8, (os.cpu_count() or 2) // 2))
    failed = 0
    with tempfile.TemporaryDirectory() as folder, \
            concurrent.futures.ThreadPoolExecutor(workers) as pool:
        sweeps = {case: pool.submit(full_sweep, program, *case, folder, recorded)
                  for case in CASES}
        if record:
            with open(FIXTURE, "w") as text:
                json.dump({case_name(*case): sweeps[case].result()[1] for case in CASES}, text)
                text.write("\n")
            return 0
        reports = {case: pool.submit(checked, program, *case) for case in CASES}
        worst = {}
        for case in CASES:
            name, faults, figures = compare(case, sweeps[case].result()[0],
                                            *reports[case].result())
            for key, value in figures.items():
                worst[key] = max(worst.get(key, 0), value)
            for fault in faults:
                print(f"FAIL {name}: {fault}")
            failed += bool(faults)
    print("largest differences: " +
          ", ".join(f"{key} {value:.4g}" for key, value in sorted(worst.items())))
    print(f"{len(CASES) - failed} of {len(CASES)} checks as the full sweep")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
