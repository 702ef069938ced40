#!/usr/bin/env python3
"""Fails when a file under src/ includes a header of a layer above its own or beside it.

Usage: include_direction.py SRC_DIR      check a source tree
       include_direction.py --self-test  plant bad includes in a scratch tree and
                                         check that each one is refused
"""

import pathlib
import re
import sys
import tempfile

# What each layer may include: itself and the layers below it. The platform
# implements the console's interfaces, so it includes the console and nothing above;
# only main includes the platform, to wire it into the program. The check reads the
# formulas, never a screen.
ALLOWED = {
    "main": {"main", "program", "check", "screens", "frame", "formulas", "console", "platform"},
    "program": {"program", "check", "screens", "frame", "formulas", "console"},
    "check": {"check", "formulas", "console"},
    "screens": {"screens", "frame", "formulas", "console"},
    "frame": {"frame", "formulas", "console"},
    "formulas": {"formulas", "console"},
    "console": {"console"},
    "platform": {"platform", "console"},
}

# Headers that only the platform may include: the console knows no terminal library.
PLATFORM_ONLY = re.compile(r"<(n?curses|term|ncursesw/[^>]+)\.h>")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"][^>"]+[>"])')


def layer_of(path):
    """The layer of a file, from its path relative to src/; None outside the layers."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) == 1:
        return "main"  # main.cpp and the command line beside it
    top = parts[0]
    if top in ("program", "check", "frame", "console", "platform"):
        return top
    if top == "designs":
        stem = pathlib.PurePosixPath(path).stem
        if len(parts) == 2:
            # dipole.cpp holds the lengths, dipole_screen.cpp the screen.
            return "screens" if stem.endswith("_screen") else "formulas"
        # A design in a folder of its own: quad/quad.cpp holds the lengths, every
        # other file there (screen, report, hard copy) is part of its screen.
        return "formulas" if stem == parts[1] else "screens"
    return None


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
        "main.cpp": ['"program/program.hpp"', '"platform/curses_terminal.hpp"'],
        "program/program.hpp": ['"designs/dipole_screen.hpp"'],
        "check/deck.hpp": ['"designs/dipole.hpp"'],
        "designs/dipole_screen.hpp": ['"frame/design_frame.hpp"', '"designs/dipole.hpp"'],
        "designs/dipole.hpp": ['"console/single.hpp"'],
        "designs/quad/quad_screen.hpp": ['"designs/quad/quad.hpp"', '"frame/design_frame.hpp"'],
        "designs/quad/quad.hpp": ['"console/single.hpp"'],
        "frame/design_frame.hpp": ['"console/console.hpp"'],
        "console/console.hpp": ['"console/single.hpp"', "<string>"],
        "console/single.hpp": [],
        "platform/curses_terminal.hpp": ['"console/console.hpp"', "<curses.h>"],
    }
    planted = [
        ("console/console.hpp", '"platform/curses_terminal.hpp"'),  # up to the platform
        ("console/console.hpp", '"frame/design_frame.hpp"'),
        ("console/single.hpp", "<curses.h>"),
        ("designs/dipole.hpp", '"designs/dipole_screen.hpp"'),  # a formula reads its screen
        ("designs/quad/quad.hpp", '"designs/quad/quad_screen.hpp"'),
        ("designs/dipole.hpp", '"frame/design_frame.hpp"'),
        ("frame/design_frame.hpp", '"designs/dipole_screen.hpp"'),
        ("designs/dipole_screen.hpp", '"program/program.hpp"'),
        ("check/deck.hpp", '"designs/dipole_screen.hpp"'),  # sideways: the check reads formulas
        ("program/program.hpp", '"platform/curses_terminal.hpp"'),
        ("platform/curses_terminal.hpp", '"designs/dipole.hpp"'),
        ("designs/dipole_screen.hpp", '"main.hpp"'),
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
        stray = pathlib.Path(scratch) / "stray"
        build(stray, [])
        (stray / "util").mkdir()
        (stray / "util" / "helpers.hpp").write_text("#pragma once\n")
        if check(stray) != ["util/helpers.hpp: in no layer (see README, Layout)"]:
            failed.append(f"a file outside the layers: {check(stray)}")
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
