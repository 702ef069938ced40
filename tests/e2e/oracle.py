#!/usr/bin/env python3
"""Cross-checks every digit the program shows against an independent computation.

Scripted runs of the built program (keys from a pipe, frames on standard output) are
replayed on a model of the screens whose numbers come from exact rational arithmetic
(tests/e2e/oracle/), and the frames are compared character for character: the six
design screens, the quad's entry, report and rerun screens, the quad's printed copy,
and the overflow ends. Frequencies and heights are seeded random values typed in many
forms. Usage: oracle.py path/to/vortelan [--seed N] [--cases N]
"""

import argparse
import difflib
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from fractions import Fraction

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "oracle"))

import cases  # noqa: E402
import selftest  # noqa: E402
import values  # noqa: E402
from screens import MENU, Program  # noqa: E402

DESIGNS = {  # menu key: (name, heading)
    "1": ("dipole", "***** RUVAN - HALF WAVE DIPOLE DESIGN *****"),
    "2": ("yagi", "***** RUVAN - THREE ELEMENT YAGI DESIGN *****"),
    "3": ("inverted vee", "***** RUVAN - INVERTED VEE DESIGN *****"),
    "4": ("full-wave loop", "***** RUVAN - FULL WAVE LOOP DESIGN *****"),
    "5": ("vertical", "***** RUVAN - VERTICAL DESIGN *****"),
    "7": ("delta loop", "***** RUVAN - DELTA LOOP DESIGN *****"),
}
QUAD_HEADING = "***** MESKO - TWO ELEMENT QUAD DESIGN *****"
MENU_PROMPT = "ENTER THE NUMBER OF THE ANTENNA TYPE YOU DESIRE:"
FREQ_ROOM, HEIGHT_ROOM, QUAD_ROOM = 70, 60, 70  # the longer lines wrap past column 80
CHUNK = 40  # cases per run of the program: a fault costs one run, not all of them

# Known faults of the program, kept out of the landed test so that main stays green:
# (menu key, typed line) pairs. Each is described in notes/oracle.md.
KNOWN_FAULTS = set()


class Checker:
    def __init__(self, program, seed):
        self.program = program
        self.seed = seed
        self.failures = 0
        self.frames_checked = 0
        self.cases = 0
        self.work = tempfile.mkdtemp(prefix="oracle.")

    def run(self, keys, lpt=None):
        env = dict(os.environ)
        env.pop("VORTELAN_LPT1", None)
        if lpt:
            env["VORTELAN_LPT1"] = lpt
        done = subprocess.run([self.program], input=keys.encode("latin-1"), env=env,
                              capture_output=True, timeout=60)
        text = done.stdout.decode("utf-8", "replace")
        frames = [f for f in text.split("\n\f\n") if f]
        return done.returncode, frames, done.stderr.decode("utf-8", "replace")

    def fail(self, what, keys, detail):
        self.failures += 1
        print("FAIL %s (seed %d)" % (what, self.seed))
        print("  keys: %r" % keys)
        print(detail)

    def compare(self, what, keys, lpt=None, fatal=None):
        """Runs the keys, replays them and compares; returns the replay."""
        if lpt and os.path.exists(lpt):
            os.unlink(lpt)
        status, got, err = self.run(keys, lpt)
        sim = Program(keys)
        message = sim.run()
        want = sim.screen.frames
        if message != fatal:
            raise AssertionError("replay of %s ended with %r" % (what, message))
        menu = got[0] if got else ""
        if not menu.split("\n")[19:20] == [MENU_PROMPT]:
            self.fail(what, keys, "  the first frame is not the main menu")
            return sim
        expected_status = 1 if fatal else 0
        if status != expected_status:
            self.fail(what, keys, "  exit status %d, expected %d; stderr: %s"
                      % (status, expected_status, err.strip()))
        last = len(want) - 1 if fatal else None
        for i, expected in enumerate(want):
            if i >= len(got):
                self.fail(what, keys, "  %d frames, expected %d; the replay's frame %d"
                          " after the lines %r:\n%s" % (len(got), len(want), i,
                                                        self._lines_before(sim, i), expected))
                return sim
            frame = got[i]
            if expected == MENU:
                ok = frame == menu
            elif i == last:
                ok = self._fatal_frame_matches(expected, frame, fatal)
            else:
                ok = frame == expected
            self.frames_checked += 1
            if not ok:
                diff = "\n".join("  " + line for line in difflib.unified_diff(
                    expected.split("\n"), frame.split("\n"), "expected", "got", lineterm="", n=1))
                self.fail(what, keys, "  frame %d, after the lines %r:\n%s"
                          % (i, self._lines_before(sim, i), diff))
                return sim
        if len(got) != len(want):
            self.fail(what, keys, "  %d frames, expected %d" % (len(got), len(want)))
        if lpt and sim.printer.data:
            printed = open(lpt, "rb").read() if os.path.exists(lpt) else b""
            if printed != bytes(sim.printer.data):
                diff = "\n".join("  " + line for line in difflib.unified_diff(
                    sim.printer.data.decode("latin-1").split("\r\n"),
                    printed.decode("latin-1").split("\r\n"), "expected", "got",
                    lineterm="", n=1))
                self.fail(what + ", printed copy", keys, diff)
        return sim

    @staticmethod
    def _lines_before(sim, i):
        upto = sim.screen.marks[i]
        return sim.typed[max(0, upto - 3):upto]

    @staticmethod
    def _fatal_frame_matches(expected, frame, message):
        """The screen at a fatal end: the replay's rows, with the report on rows the
        replay leaves empty."""
        want, got = expected.split("\n"), frame.split("\n")
        if len(want) != len(got):
            return False
        report = False
        for w, g in zip(want, got):
            if w != g and w != "":
                return False
            report = report or g.startswith(message + " in module ")
        return report

    def landed(self, key, heading):
        _, frames, _ = self.run(key + "14.2\r10\rn9")
        return any(heading in frame.split("\n")[0:1] for frame in frames)


# ----- cases ----------------------------------------------------------------------------

def frequency_line(rng, low=1, room=FREQ_ROOM):
    """A typed frequency that reads as a value >= low."""
    while True:
        r = rng.random()
        if r < 0.12:
            text = rng.choice(cases.EDGES)
        elif r < 0.2:
            text = cases.tie_line(rng, 1, 1000, room)
        elif r < 0.3:  # where circumferences cross 1000 feet
            text = cases.typed_forms(rng, cases.random_single(rng, 1, 1.06), room)
        elif r < 0.36:  # whole numbers, for the radix forms and the type marks
            n = rng.choice([rng.randint(1, 1000), rng.randint(1, 32767), rng.randint(65536, 10 ** 6)])
            text = cases.typed_forms(rng, Fraction(n), room)
        elif r < 0.85:
            text = cases.typed_forms(rng, cases.random_single(rng, 1, 1000), room)
        else:
            text = cases.typed_forms(rng, cases.random_single(rng, 1000, 3.4e38), room)
        value, refused = cases.reads(text)
        if not refused and value >= low and len(text) <= room:
            return text


def leading_lines(rng, restart_lines, restart=0.07):
    """Zero to two lines that are refused or restart the screen."""
    lines = []
    for _ in range(2):
        r = rng.random()
        if r < 0.07:
            lines.append(rng.choice(cases.REFUSED))
        elif r < 0.07 + restart:
            lines.append(rng.choice(restart_lines))
    return lines


def leg_and_squared(freq, height):
    leg = values.single(values.ext(468 / values.ext(freq * 2)))
    return leg, values.single(values.ext(values.ext(leg * leg) - values.ext(height * height)))


def height_lines(rng, freq):
    """Heights for the inverted vee: maybe some too high, then one that is accepted."""
    leg, _ = leg_and_squared(freq, 0)
    lines = []
    for _ in range(rng.choice([0, 0, 0, 1, 2])):
        high = rng.choice([leg * Fraction(rng.randint(1001, 3000), 1000), Fraction(10) ** 10,
                           -leg * 2, Fraction(rng.randint(1, 10 ** 6)), values.next_single(leg)])
        text = cases.typed_forms(rng, abs(values.single(high)), HEIGHT_ROOM)
        text = "-" + text.lstrip() if high < 0 and text[:1].isdigit() else text
        value, refused = cases.reads(text)
        if not refused and leg_and_squared(freq, value)[1] < 0:
            lines.append(text)
    if rng.random() < 0.05:
        lines.append(rng.choice(cases.REFUSED))
    while True:
        r = rng.random()
        if r < 0.1:
            text = rng.choice(["0", "", "-0", "0.0"])
        elif r < 0.2:
            text = cases.decimal_exact(leg)[:HEIGHT_ROOM]  # the leg itself: distance 0
        elif r < 0.25:
            text = "-" + cases.shortest(leg)
        else:
            h = values.single(leg * Fraction(rng.randint(0, 10 ** 6), 10 ** 6))
            text = cases.typed_forms(rng, h, HEIGHT_ROOM)
            if rng.random() < 0.2 and text[:1].isdigit():
                text = "-" + text
        value, refused = cases.reads(text)
        if not refused and leg_and_squared(freq, value)[1] >= 0:
            return lines + [text]


def design_case(rng, key):
    lines = leading_lines(rng, cases.BELOW_ONE)
    freq_text = frequency_line(rng)
    lines.append(freq_text)
    if key == "3":
        lines += height_lines(rng, cases.reads(freq_text)[0])
    return lines


def quad_ok(q):
    try:
        Program("").quad_results(q)
        return True
    except Exception:
        return False


def quad_case(rng, printing):
    """(lines, hard-copy keys) of one quad round."""
    # A frequency of 0 or below costs the program's pause of about a second: a few only.
    lines = leading_lines(rng, ["", "0", "-5", "-0", "&HFFFF", "1E-50", "-.1", "   "],
                          restart=0.004)
    while True:
        r = rng.random()
        if r < 0.1:
            text = rng.choice(cases.EDGES)
        elif r < 0.2:
            text = cases.tie_line(rng, 128, 1000, QUAD_ROOM)
        elif r < 0.6:
            text = cases.typed_forms(rng, cases.random_single(rng, 1, 1000), QUAD_ROOM)
        elif r < 0.8:
            text = cases.typed_forms(rng, cases.random_single(rng, 1e-3, 1), QUAD_ROOM)
        else:
            text = cases.typed_forms(rng, cases.random_single(rng, 3e-36, 1e-3), QUAD_ROOM)
        value, refused = cases.reads(text)
        if not refused and value > 0 and quad_ok(value):
            break
    answer = "".join(rng.choice("x ?1\x1bq") for _ in range(rng.choice([0, 0, 0, 1, 2])))
    answer += rng.choice("yY") if printing and rng.random() < 0.3 else rng.choice("nN")
    return lines + [text], answer


def first_single(predicate, lo, hi):
    """The smallest single in [lo, hi] (bit patterns) for which predicate holds."""
    lo, hi = values.single_bits(lo), values.single_bits(hi)
    while lo < hi:
        mid = (lo + hi) // 2
        if predicate(values.single_from_bits(mid)):
            hi = mid
        else:
            lo = mid + 1
    return values.single_from_bits(lo)


def overflows(f):
    try:
        f()
        return False
    except values.Overflow:
        return True


# ----- the runs -------------------------------------------------------------------------

def check_designs(checker, rng, per_design):
    for key, (name, heading) in DESIGNS.items():
        if not checker.landed(key, heading):
            print("SKIP %s: its screen is not on this build" % name)
            continue
        all_cases = [design_case(rng, key) for _ in range(per_design)]
        all_cases = [c for c in all_cases if not any((key, line) in KNOWN_FAULTS for line in c)]
        for start in range(0, len(all_cases), CHUNK):
            chunk = all_cases[start:start + CHUNK]
            answers = [rng.choice("yY") for _ in chunk[:-1]] + [rng.choice("nN\r")]
            keys = key + "".join("".join(line + "\r" for line in c) + a
                                 for c, a in zip(chunk, answers)) + "9"
            checker.compare(name, keys)
            checker.cases += len(chunk)
        print("ok %s: %d cases" % (name, len(all_cases)))


def check_vee_overflow(checker):
    """The height that first overflows the squared distance, and the one below it."""
    freq = values.read_number("14.2")
    worst = first_single(lambda h: overflows(lambda: leg_and_squared(freq, h)),
                         Fraction(10) ** 19, Fraction(10) ** 20)
    below = values.single_from_bits(values.single_bits(worst) - 1)
    checker.compare("inverted vee below the overflow",
                    "314.2\r%s\r10\rn9" % cases.shortest(below))
    for text in (cases.shortest(worst), "-" + cases.shortest(worst), "3.4E38"):
        checker.compare("inverted vee overflow", "314.2\r%s\r" % text, fatal="Overflow")
    checker.cases += 4


def check_quad(checker, rng, count):
    name = "quad"
    _, frames, _ = checker.run("6\r14.25\rnn9")
    if not any(QUAD_HEADING in f.split("\n")[0:1] for f in frames):
        print("SKIP quad: its screen is not on this build")
        return
    lpt = os.path.join(checker.work, "lpt1")
    status, _, _ = checker.run("6\r14.25\ryn9", lpt)
    printing = status == 0 and os.path.exists(lpt) and os.path.getsize(lpt) > 0
    if not printing:
        print("SKIP quad printed copy: no printer target on this build")
    all_cases = [quad_case(rng, printing) for _ in range(count)]
    # The smallest frequency with a report, and the largest single below it.
    smallest = first_single(quad_ok, Fraction(1, 10 ** 37), Fraction(1, 10 ** 35))
    all_cases.append(([cases.shortest(smallest)], "n"))
    for start in range(0, len(all_cases), CHUNK):
        chunk = all_cases[start:start + CHUNK]
        keys = "6\r" + "y".join("".join(line + "\r" for line in lines) + answer
                                for lines, answer in chunk) + "n9"
        checker.compare(name, keys, lpt=lpt if printing else None)
        checker.cases += len(chunk)
    print("ok quad: %d cases%s" % (len(all_cases), ", printed copies checked" if printing else ""))
    too_small = values.single_from_bits(values.single_bits(smallest) - 1)
    for text in (cases.shortest(too_small), "1E-37", "1E-45"):
        checker.compare("quad overflow", "6\r%s\r" % text, fatal="Overflow")
    checker.cases += 3


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--cases", type=int, default=400, help="cases per screen")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else int(os.environ.get(
        "ORACLE_SEED", int(time.time() * 1000) % 1000000))
    print("oracle: seed %d (rerun with --seed %d)" % (seed, seed))
    bad = selftest.run()
    if bad:
        print("FAIL the oracle's own check against the worked examples: %d" % bad)
        return 1
    rng = random.Random(seed)
    checker = Checker(os.path.abspath(args.program), seed)
    try:
        check_designs(checker, rng, args.cases)
        if checker.landed("3", DESIGNS["3"][1]):
            check_vee_overflow(checker)
        check_quad(checker, rng, args.cases)
    finally:
        shutil.rmtree(checker.work, ignore_errors=True)
    if values.sensitive_ties:
        print("note: ties at the 16th digit that a shown number depends on: %s"
              % ", ".join(str(float(v)) for v in values.sensitive_ties[:10]))
    print("oracle: %d cases, %d frames compared, %d failures (seed %d)"
          % (checker.cases, checker.frames_checked, checker.failures, seed))
    return 1 if checker.failures else 0


if __name__ == "__main__":
    sys.exit(main())
