#!/usr/bin/env python3
"""Refuses any include that runs against the order of the house.

The areas and what each stands on are read from the layers file that src/CMakeLists.txt writes
("area: dep dep"). A file under <root>/<area>/ may include "<other>/..." only when <other> is the
area itself or lies below it, directly or not. "support/<area>/..." (the tests' fakes) counts as
that area; the engine is an area below all others, and includes of anything that is not an area
(the engine's own folders, libraries) are not looked at.
Every folder under <root> must be a declared area (or be named with --also).
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = (".h", ".cpp", ".def")


def read_layers(path):
    layers = {}
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            area, _, deps = line.partition(":")
            layers[area.strip()] = deps.split()
    # The engine stands on no game area.
    layers.setdefault("engine", [])
    return layers


def below(layers, area):
    seen, todo = set(), list(layers.get(area, []))
    while todo:
        dep = todo.pop()
        if dep not in seen:
            seen.add(dep)
            todo.extend(layers.get(dep, []))
    return seen


def included_area(path, areas):
    parts = path.split("/")
    if len(parts) > 2 and parts[0] == "support":
        parts = parts[1:]
    return parts[0] if len(parts) > 1 and parts[0] in areas else None


def check(root, layers, also=()):
    faults = []
    for folder in sorted(os.listdir(root)):
        if not os.path.isdir(os.path.join(root, folder)) or folder in also:
            continue
        if folder not in layers:
            faults.append(f"{root}/{folder}: a folder that is no declared area")
            continue
        allowed = below(layers, folder) | {folder, "engine"}
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        target = match and included_area(match.group(1), layers)
                        if target and target not in allowed:
                            faults.append(f'{path}:{number}: {folder} includes "{match.group(1)}", '
                                          f"but {target} does not lie below {folder}")
    return faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--layers", required=True, help="the layers file written by src/CMakeLists.txt")
    parser.add_argument("--also", action="append", default=[], help="a folder that is not an area (skipped)")
    parser.add_argument("roots", nargs="+", help="folders whose sub-folders are areas (src, tests)")
    args = parser.parse_args(argv)
    layers = read_layers(args.layers)
    faults = [fault for root in args.roots for fault in check(root, layers, args.also)]
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the order of the house", file=sys.stderr)
        return 1
    print(f"every include of {', '.join(args.roots)} points downward")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
