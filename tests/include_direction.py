#!/usr/bin/env python3
"""Fails when a file under src/ includes a header of a layer above its own or beside it.

A layer is a folder of src/ (the check's model/, engine/ and report/ are layers of their
own); main.cpp, alone at the top, is the layer "main".

Usage: include_direction.py SRC_DIR      check a source tree
       include_direction.py --self-test  plant bad includes in a scratch tree and
                                         check that each one is refused
"""

import pathlib
import re
import sys
import tempfile

# What each layer may include besides itself; the README's Layout section draws the
# same picture. numeric uses nothing of ours; sys and chart nothing but numeric.
BELOW = {
    "numeric": set(),
    "sys": {"numeric"},
    "chart": {"numeric"},
    "formulas": {"numeric"},
    "rf": {"numeric"},
    "console": {"numeric"},
    "platform": {"console", "numeric", "sys"},
    "screens": {"formulas", "console", "numeric"},
    "program": {"screens", "formulas", "console", "numeric", "sys"},
    "check/model": {"formulas", "rf", "numeric", "sys"},
    "check/engine": {"check/model", "formulas", "rf", "numeric", "sys"},
    "check/report": {"check/engine", "check/model", "formulas", "rf", "chart", "numeric", "sys"},
    "measure": {"rf", "numeric", "sys"},
}
# The optimiser drives the engine and draws its own pictures; the trim words its
# conditions and the wire's jacket as the check's report does.
BELOW["optimise"] = {"check/engine", "chart"} | BELOW["check/engine"]
BELOW["trim"] = {"measure", "check/report"} | BELOW["check/report"] | BELOW["measure"]
# The command line is words: it reads them into a request and runs nothing.
BELOW["cli"] = {"check/model", "formulas", "rf", "numeric"}
BELOW["commands"] = (
    {"cli", "program", "optimise", "trim", "measure", "platform"} | BELOW["trim"] | BELOW["program"]
)
BELOW["main"] = {"commands"} | BELOW["commands"]
ALLOWED = {layer: below | {layer} for layer, below in BELOW.items()}

# Headers that only the platform may include: the console knows no terminal library.
PLATFORM_ONLY = re.compile(r"<(n?curses|term|ncursesw/[^>]+)\.h>")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"][^>"]+[>"])')


def layer_of(path):
    """The layer of a file, from its path relative to src/; None outside the layers."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) == 1:
        return "main" if parts[0].startswith("main.") else None
    if parts[0] == "check":
        layer = "/".join(parts[:2])
        return layer if len(parts) > 2 and layer in ALLOWED else None
    return parts[0] if parts[0] in ALLOWED else None


def acyclic():
    """No two layers include each other, however far round."""
    state = {}

    def visit(layer):
        if state.get(layer) == "open":
            return False
        if state.get(layer) == "done":
            return True
        state[layer] = "open"
        ok = all(visit(b) for b in BELOW[layer])
        state[layer] = "done"
        return ok

    return all(visit(layer) for layer in BELOW)


def check(src):
    src = pathlib.Path(src)
    faults = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".cpp", ".hpp", ".h") or not file.is_file():
            continue
        rel = file.relative_to(src).as_posix()
        layer = layer_of(rel)
        if layer is None:
            faults.append(f"{rel}: in no layer (see README, Layout)")
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            where = f"{rel}:{number}: {target}"
            if target.startswith("<"):
                if layer not in ("platform", "main") and PLATFORM_ONLY.match(target):
                    faults.append(f"{where}: a terminal library outside the platform")
                continue
            name = target.strip('"')
            # A generated header is made from its template beside the sources.
            if not (src / name).is_file() and not (src / (name + ".in")).is_file():
                faults.append(f"{where}: not a path under src/")
                continue
            target_layer = layer_of(name)
            if target_layer not in ALLOWED[layer]:
                faults.append(f"{where}: {layer} must not include {target_layer}")
    return faults


def self_test():
    """Every planted include is refused; the same tree without them passes."""
    good = {
        "main.cpp": ['"commands/check.hpp"', '"platform/curses_terminal.hpp"'],
        "commands/check.hpp": ['"cli/command_line.hpp"', '"program/program.hpp"',
                               '"check/report/report_text.hpp"'],
        "cli/command_line.hpp": ['"check/model/wire_model.hpp"', '"rf/line.hpp"'],
        "program/program.hpp": ['"screens/dipole_screen.hpp"', '"sys/signals.hpp"'],
        "screens/dipole_screen.hpp": ['"screens/frame/design_frame.hpp"', '"formulas/dipole.hpp"'],
        "screens/frame/design_frame.hpp": ['"console/console.hpp"'],
        "formulas/dipole.hpp": ['"numeric/single.hpp"'],
        "console/console.hpp": ['"numeric/single.hpp"', "<string>"],
        "platform/curses_terminal.hpp": ['"console/console.hpp"', '"sys/unique_fd.hpp"',
                                         "<curses.h>"],
        "check/model/wire_model.hpp": ['"formulas/dipole.hpp"', '"rf/line.hpp"'],
        "check/engine/run_check.hpp": ['"check/model/wire_model.hpp"', '"sys/unique_fd.hpp"'],
        "check/report/report_text.hpp": ['"check/engine/run_check.hpp"', '"chart/svg.hpp"'],
        "chart/svg.hpp": ['"numeric/single.hpp"'],
        "rf/line.hpp": ['"numeric/single.hpp"'],
        "measure/touchstone.hpp": ['"rf/line.hpp"', '"sys/unique_fd.hpp"'],
        "optimise/search.hpp": ['"check/engine/run_check.hpp"'],
        "numeric/single.hpp": [],
        "sys/unique_fd.hpp": [],
        "sys/signals.hpp": [],
    }
    # One bad include in every layer.
    planted = [
        ("numeric/single.hpp", '"sys/unique_fd.hpp"'),
        ("sys/unique_fd.hpp", '"rf/line.hpp"'),
        ("chart/svg.hpp", '"check/report/report_text.hpp"'),  # the chart knows no antenna
        ("rf/line.hpp", '"sys/unique_fd.hpp"'),  # RF arithmetic is pure
        ("formulas/dipole.hpp", '"screens/dipole_screen.hpp"'),  # a formula reads its screen
        ("formulas/dipole.hpp", '"sys/unique_fd.hpp"'),
        ("console/console.hpp", '"platform/curses_terminal.hpp"'),  # up to the platform
        ("console/console.hpp", "<curses.h>"),
        ("platform/curses_terminal.hpp", '"formulas/dipole.hpp"'),
        ("screens/frame/design_frame.hpp", '"program/program.hpp"'),
        ("screens/dipole_screen.hpp", '"check/model/wire_model.hpp"'),
        ("program/program.hpp", '"platform/curses_terminal.hpp"'),
        ("program/program.hpp", '"check/engine/run_check.hpp"'),
        ("check/model/wire_model.hpp", '"check/engine/run_check.hpp"'),
        ("check/model/wire_model.hpp", '"screens/dipole_screen.hpp"'),  # sideways
        ("check/engine/run_check.hpp", '"check/report/report_text.hpp"'),
        ("check/engine/run_check.hpp", '"chart/svg.hpp"'),
        ("check/report/report_text.hpp", '"console/console.hpp"'),
        ("measure/touchstone.hpp", '"check/engine/run_check.hpp"'),
        ("measure/touchstone.hpp", '"chart/svg.hpp"'),  # a measurement draws nothing
        ("optimise/search.hpp", '"cli/command_line.hpp"'),
        ("optimise/search.hpp", '"check/report/report_text.hpp"'),  # it formats no check
        ("cli/command_line.hpp", '"check/engine/run_check.hpp"'),  # the words run nothing
        ("cli/command_line.hpp", '"sys/unique_fd.hpp"'),
        ("cli/command_line.hpp", '"commands/check.hpp"'),
        ("commands/check.hpp", '"main.hpp"'),
        ("console/console.hpp", '"shell/menu.hpp"'),  # a path that is no file
    ]

    def build(root, extra):
        for rel, includes in good.items():
            path = root / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            lines = [f"#include {i}" for i in includes + [x for f, x in extra if f == rel]]
            path.write_text("#pragma once\n" + "\n".join(lines) + "\n")
        (root / "main.hpp").write_text("#pragma once\n")

    failed = []
    if not acyclic():
        failed.append("two layers may include each other")
    with tempfile.TemporaryDirectory() as scratch:
        root = pathlib.Path(scratch) / "good"
        build(root, [])
        if check(root):
            failed.append(f"the good tree is refused: {check(root)}")
        for n, (rel, include) in enumerate(planted):
            root = pathlib.Path(scratch) / f"bad{n}"
            build(root, [(rel, include)])
            faults = check(root)
            if len(faults) != 1 or not faults[0].startswith(rel + ":"):
                failed.append(f"{rel} including {include}: {faults}")
        for stray_file in ("util/helpers.hpp", "check/helpers.hpp", "helpers.hpp"):
            stray = pathlib.Path(scratch) / "stray"
            build(stray, [])
            (stray / stray_file).parent.mkdir(parents=True, exist_ok=True)
            (stray / stray_file).write_text("#pragma once\n")
            if check(stray) != [f"{stray_file}: in no layer (see README, Layout)"]:
                failed.append(f"a file outside the layers: {check(stray)}")
            (stray / stray_file).unlink()
    for line in failed:
        print("self-test:", line)
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
