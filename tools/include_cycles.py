#!/usr/bin/env python3
"""The include graph of a source folder, by unit, and the circles in it.

A unit is a header and the source of the same name (form.h + form.cpp). A unit
depends on another when its header or its source includes the other's header.
The graph is printed one unit a line with the units it includes, then every
circle (a set of units that reach each other). Exit code 1 when there is a
circle other than the allowed pairs, or when a source has no header of its own
name or does not include that header first.

  python3 tools/include_cycles.py                    # window_layer/, control <-> form allowed
  python3 tools/include_cycles.py --allow ''         # no circle allowed at all
  python3 tools/include_cycles.py --folder zelmarin1 --allow ''
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def read_units(root, folder):
    """unit -> set of units of the same folder that it includes; unit -> its files."""
    directory = os.path.join(root, folder)
    files = {}
    for name in sorted(os.listdir(directory)):
        stem, ext = os.path.splitext(name)
        if ext in (".h", ".cpp"):
            files.setdefault(stem, []).append(name)
    edges = {unit: set() for unit in files}
    first_include = {}
    for unit, names in files.items():
        for name in names:
            with open(os.path.join(directory, name), encoding="utf-8") as f:
                included = INCLUDE.findall(f.read())
            if name.endswith(".cpp"):
                first_include[name] = included[0] if included else None
            for path in included:
                head, tail = os.path.split(path)
                other = os.path.splitext(tail)[0]
                if head == folder and other in files and other != unit:
                    edges[unit].add(other)
    return files, edges, first_include


def circles(edges):
    """The strongly connected components with more than one unit (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return sorted(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--folder", default="window_layer")
    parser.add_argument("--allow", default="control-form",
                        help="circles allowed, as comma-separated unit sets joined by '-' (default control-form)")
    args = parser.parse_args()

    files, edges, first_include = read_units(os.path.abspath(args.root), args.folder)
    allowed = [sorted(a.split("-")) for a in args.allow.split(",") if a]

    print(f"include graph of {args.folder}/ (unit -> units it includes):")
    for unit in sorted(edges):
        print(f"  {unit:<16} -> {' '.join(sorted(edges[unit])) or '-'}")

    faults = 0
    found = circles(edges)
    print("circles:" if found else "circles: none")
    for component in found:
        verdict = "allowed" if component in allowed else "NOT ALLOWED"
        if component not in allowed:
            faults += 1
        print(f"  {' <-> '.join(component)}  ({verdict})")

    for unit, names in sorted(files.items()):
        if f"{unit}.cpp" in names:
            own = f"{args.folder}/{unit}.h"
            if f"{unit}.h" not in names:
                print(f"source without a header of its name: {args.folder}/{unit}.cpp")
                faults += 1
            elif first_include[f"{unit}.cpp"] != own:
                print(f"{args.folder}/{unit}.cpp does not include {own} first")
                faults += 1

    print("result: " + ("fine" if faults == 0 else f"{faults} fault(s)"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
