#!/usr/bin/env python3
"""The include graph of a source folder, by unit, and the circles in it.

A folder holds its public headers and portable sources; a folder of it (window_layer/qt/,
window_layer/win32/) holds one back-end, which defines those headers' members in sources
of the same names and keeps its own headers. A unit is a header with the sources that
define its members: form.h with form.cpp and, in each back-end, qt/form.cpp or
win32/form.cpp; a back-end's own header with its source (qt/frame_extents.h and
qt/frame_extents.cpp). A unit depends on another when one of its files includes the
other's header. Each back-end is linked alone with the portable units, so each gives a
graph of its own: printed one unit a line with the units it includes, then every circle
(a set of units that reach each other).

Exit code 1 when there is a circle other than the allowed pairs; when a source does not
include its own header first (its folder's header of its name, else, for a back-end's
source, the public header of its name; a source without either has none); when a
portable file includes a back-end's header or a window system's (Qt, XCB, X11, Windows);
or when a back-end's file includes another back-end's header.

  python3 tools/include_cycles.py                    # window_layer/, control <-> form allowed
  python3 tools/include_cycles.py --allow ''         # no circle allowed at all
  python3 tools/include_cycles.py --folder zelmarin1 --allow ''
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>', re.MULTILINE)
# The window systems' headers: Qt's (<QWidget>, <QtCore/...>), XCB, Xlib, and Windows'.
WINDOW_SYSTEM = re.compile(r"^(Q\w*(/.*)?|xcb/.*|X11/.*|windows\.h|shellapi\.h|richedit\.h|commctrl\.h)$",
                           re.IGNORECASE)


def sources_of(directory):
    """stem -> {'.h': name, '.cpp': name} of the headers and sources in `directory`."""
    found = {}
    for name in sorted(os.listdir(directory)):
        stem, ext = os.path.splitext(name)
        if ext in (".h", ".cpp") and os.path.isfile(os.path.join(directory, name)):
            found.setdefault(stem, {})[ext] = name
    return found


def read_folder(root, folder):
    """The portable files and each back-end's, as {path: (unit, own header or None)}."""
    directory = os.path.join(root, folder)
    portable = sources_of(directory)
    layers = {"": {}}
    for stem, files in portable.items():
        for ext, name in files.items():
            own = f"{folder}/{stem}.h" if ".h" in files and ext == ".cpp" else None
            layers[""][f"{folder}/{name}"] = (stem, own)
    for sub in sorted(os.listdir(directory)):
        if not os.path.isdir(os.path.join(directory, sub)):
            continue
        files_here = sources_of(os.path.join(directory, sub))
        if not files_here:
            continue
        layers[sub] = {}
        for stem, files in files_here.items():
            public = stem in portable and ".h" in portable[stem]
            # A back-end's own header of that name makes a unit of the back-end; else its
            # source defines the members of the public header of its name.
            unit = f"{sub}/{stem}" if ".h" in files or not public else stem
            for ext, name in files.items():
                if ext == ".cpp" and ".h" in files:
                    own = f"{folder}/{sub}/{stem}.h"
                elif ext == ".cpp" and public:
                    own = f"{folder}/{stem}.h"
                else:
                    own = None
                layers[sub][f"{folder}/{sub}/{name}"] = (unit, own)
    return layers


def header_unit(path, layers):
    """The unit whose header `path` (as included) is, or None outside the folder."""
    for files in layers.values():
        if path in files and path.endswith(".h"):
            return files[path][0]
    return None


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

    root = os.path.abspath(args.root)
    folder = args.folder.strip("/")
    layers = read_folder(root, folder)
    allowed = [sorted(a.split("-")) for a in args.allow.split(",") if a]
    faults = 0

    # What each file includes, and the faults that a single file shows.
    includes = {}
    for layer, files in layers.items():
        for path, (unit, own) in sorted(files.items()):
            with open(os.path.join(root, path), encoding="utf-8") as f:
                text = f.read()
            quoted = INCLUDE.findall(text)
            includes[path] = quoted
            if own is not None and (not quoted or quoted[0] != own):
                print(f"{path} does not include {own} first")
                faults += 1
            for included in quoted:
                for other in layers:
                    if other and other != layer and included.startswith(f"{folder}/{other}/"):
                        where = "a portable file" if not layer else f"the {layer} back-end"
                        print(f"{path}: {where} includes the {other} back-end's {included}")
                        faults += 1
            if not layer:
                for included in SYSTEM_INCLUDE.findall(text):
                    if WINDOW_SYSTEM.match(included):
                        print(f"{path}: a portable file includes the window system's <{included}>")
                        faults += 1

    for layer in [name for name in layers if name] or [""]:
        linked = dict(layers[""])
        if layer:
            linked.update(layers[layer])
        edges = {unit: set() for unit, _ in linked.values()}
        for path, (unit, _) in linked.items():
            for included in includes[path]:
                other = header_unit(included, {"": layers[""], layer: layers[layer]})
                if other is not None and other != unit:
                    edges[unit].add(other)
        title = f"{folder}/ with {folder}/{layer}/" if layer else f"{folder}/"
        print(f"include graph of {title} (unit -> units it includes):")
        for unit in sorted(edges):
            print(f"  {unit:<22} -> {' '.join(sorted(edges[unit])) or '-'}")
        found = circles(edges)
        print("circles:" if found else "circles: none")
        for component in found:
            verdict = "allowed" if component in allowed else "NOT ALLOWED"
            if component not in allowed:
                faults += 1
            print(f"  {' <-> '.join(component)}  ({verdict})")

    print("result: " + ("fine" if faults == 0 else f"{faults} fault(s)"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
