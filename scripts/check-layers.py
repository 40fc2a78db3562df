#!/usr/bin/env python3
"""Layer check: every library folder under src/ includes only folders it declares, and the declared
graph has no cycle.

A library is a folder whose CMakeLists.txt calls stalwyn_library(<target> DEPS ...). A source file
belongs to the deepest library folder above it. An include "a/b/File.h" resolves against src/ to
the library that holds that file; that library must be the file's own or one named in its DEPS.

A header that includes another library needs that library PUBLIC; a library of ours that is declared
but never included is drift and a fault as well.

Each subsystem stands in one band of the layers: no library of another subsystem stands between
two libraries of one subsystem, that is, no library of a subsystem needs (through any chain) a
library of another subsystem that in turn needs the first subsystem. A subsystem is a top folder of
src/ (core/ and platform/ are one each); inside platform/ each room (platform/<room>, with the
folders below it) is a band of its own as well, so the engine's rooms stack the same way.

Usage: check-layers.py [--graph] [--suggest] [--src DIR] [--self-test]
  --graph    prints the declared graph band by band, lowest layer first
  --suggest  prints, per library, the libraries its headers and its sources really include
  --src DIR  checks the tree below DIR instead of the project's src/
  --self-test  plants an upward include, a cycle and a split band in a scratch tree and expects
             each caught
Exit status 0 when the tree is clean, 1 with one line per fault otherwise.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")

LIBRARY = re.compile(r"stalwyn_library\(\s*(\w+)((?:[^()]|\([^()]*\))*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_libraries():
    """Returns {folder (relative to src): (target, public deps, private deps)}."""
    libraries = {}
    for folder, _, files in os.walk(SRC):
        if "CMakeLists.txt" not in files:
            continue
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#.*", "", f.read())
        match = LIBRARY.search(text)
        if not match:
            continue
        # A subsystem's root library names its parts through the folder's part list.
        parts = re.search(r"set\(parts ([^)]*)\)", text)
        prefix = re.search(r"PREPEND (\w+) OUTPUT_VARIABLE part_targets", text)
        part_targets = ([prefix.group(1) + p for p in parts.group(1).split()]
                        if parts and prefix else [])
        public, private, current = set(), set(), None
        for word in match.group(2).split():
            if word in ("DEPS", "PUBLIC"):
                current = public
            elif word == "PRIVATE":
                current = private
            elif word == "${part_targets}":
                current.update(part_targets)
            elif current is not None:
                current.add(word)
        libraries[os.path.relpath(folder, SRC)] = (match.group(1), public, private)
    return libraries


def owner(path, folders):
    """The deepest library folder holding path (relative to src), or None."""
    parts = path.split("/")[:-1]
    while parts:
        candidate = "/".join(parts)
        if candidate in folders:
            return candidate
        parts.pop()
    return None


def find_cycle(graph):
    """One cycle of the graph as a list of nodes, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for dep in sorted(graph.get(node, ())):
            if dep not in graph:
                continue
            if state.get(dep) == "open":
                return stack[stack.index(dep):] + [dep]
            if dep not in state:
                found = visit(dep)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def band_of(folder):
    """The bands a library folder (relative to src) stands in, outermost first: its subsystem and,
    inside platform/, its room."""
    parts = folder.split("/")
    bands = [parts[0]]
    if parts[0] == "platform" and len(parts) > 1:
        bands.append("/".join(parts[:2]))
    return bands


def band_faults(libraries):
    """One line per subsystem (or platform room) whose libraries another band splits."""
    target_of = {folder: lib[0] for folder, lib in libraries.items()}
    graph = {target: public | private for target, public, private in libraries.values()}
    faults = []
    for depth in (0, 1):
        band = {}
        for folder in libraries:
            bands = band_of(folder)
            if len(bands) > depth:
                band[target_of[folder]] = bands[depth]
        # Contract every band to one node; the band graph must be acyclic.
        edges = {}
        witness = {}
        for target, deps in graph.items():
            if target not in band:
                continue
            for dep in deps:
                if dep in band and band[dep] != band[target]:
                    edges.setdefault(band[target], set()).add(band[dep])
                    witness.setdefault((band[target], band[dep]), f"{target} -> {dep}")
        for b in set(band.values()):
            edges.setdefault(b, set())
        cycle = find_cycle(edges)
        if cycle:
            links = "; ".join(witness[(a, b)] for a, b in zip(cycle, cycle[1:]))
            faults.append(f"band split: {' -> '.join(cycle)} ({links})")
    return faults


# The order of building, for subsystems that could stand either way.
BUILD_ORDER = ["platform", "core", "assets", "lua", "net", "ui", "patching", "character",
               "sequences", "rendering", "environment", "startup", "client"]


def band_order(libraries):
    """The subsystems lowest first, each after every subsystem it needs (ties in the order of
    building)."""
    target_of = {folder: lib[0] for folder, lib in libraries.items()}
    band = {target_of[f]: band_of(f)[0] for f in libraries}
    needs = {b: set() for b in band.values()}
    for target, public, private in libraries.values():
        for dep in public | private:
            if dep in band and band[dep] != band[target]:
                needs[band[target]].add(band[dep])
    order, placed = [], set()
    while len(order) < len(needs):
        rank = lambda b: (BUILD_ORDER.index(b) if b in BUILD_ORDER else len(BUILD_ORDER), b)
        ready = sorted((b for b in needs if b not in placed and needs[b] <= placed), key=rank)
        if not ready:  # a split band; the fault is reported elsewhere
            ready = sorted(b for b in needs if b not in placed)[:1]
        order.append(ready[0])
        placed.add(ready[0])
    return order, band


def layers(graph):
    """Targets grouped by height: a target sits one above the highest library it needs."""
    height = {}

    def h(node):
        if node not in height:
            height[node] = 0
            height[node] = 1 + max((h(d) for d in graph[node] if d in graph), default=-1)
        return height[node]

    for node in graph:
        h(node)
    rows = {}
    for node, level in height.items():
        rows.setdefault(level, []).append(node)
    return [sorted(rows[level]) for level in sorted(rows)]


def main():
    libraries = read_libraries()
    target_of = {folder: lib[0] for folder, lib in libraries.items()}
    graph = {target: public | private for target, public, private in libraries.values()}
    faults = []

    cycle = find_cycle(graph)
    if cycle:
        faults.append("cycle in the declared graph: " + " -> ".join(cycle))
    else:
        faults.extend(band_faults(libraries))

    suggestions = {}
    for folder in sorted(libraries):
        target, public, private = libraries[folder]
        declared = public | private
        used_by_headers, used_by_sources = set(), set()
        for base, _, files in os.walk(os.path.join(SRC, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp", ".inl")):
                    continue
                file_path = os.path.relpath(os.path.join(base, name), SRC)
                if owner(file_path, libraries) != folder:
                    continue
                is_header = not name.endswith(".cpp")
                with open(os.path.join(base, name), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    include = m.group(1)
                    if not os.path.exists(os.path.join(SRC, include)):
                        continue  # a file beside this one, or outside src/
                    used = owner(include, libraries)
                    if used is None or used == folder:
                        continue
                    dep = target_of[used]
                    (used_by_headers if is_header else used_by_sources).add(dep)
                    where = f"src/{file_path}:{text.count(chr(10), 0, m.start()) + 1}"
                    if dep not in declared:
                        faults.append(f"{where}: includes {include} but {target} does not "
                                      f"declare {dep}")
                    elif is_header and dep not in public:
                        faults.append(f"{where}: a header includes {include} but {target} "
                                      f"links {dep} PRIVATE")
        ours = set(target_of.values())
        # A root library stands for its parts and may link them without including them.
        own_parts = {lib[0] for f, lib in libraries.items() if f.startswith(folder + "/")}
        for dep in sorted((declared & ours) - used_by_headers - used_by_sources - own_parts):
            faults.append(f"src/{folder}/CMakeLists.txt: {target} declares {dep} but includes "
                          f"nothing of it")
        suggestions[target] = (sorted(used_by_headers),
                               sorted(used_by_sources - used_by_headers))

    if "--graph" in sys.argv:
        # Band by band: each subsystem's libraries by height inside the band, on top of the bands
        # below it.
        order, band = band_order(libraries)
        level = 0
        for name in order:
            members = {t: {d for d in graph[t] if band.get(d) == name}
                       for t in graph if band[t] == name}
            for row in layers(members):
                print(f"{level:2}: [{name}] " + " ".join(row))
                level += 1
    if "--suggest" in sys.argv:
        for target, (public, private) in sorted(suggestions.items()):
            print(f"{target}: PUBLIC {' '.join(public)} PRIVATE {' '.join(private)}")

    for fault in faults:
        print(fault)
    if faults:
        print(f"layer check: {len(faults)} fault(s)")
        return 1
    print("layer check: clean")
    return 0


def self_test():
    """The check must pass a clean tree and fail a planted upward include, a planted cycle and a
    planted split band."""
    import subprocess
    import tempfile

    def tree(root, files):
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)

    clean = {
        "low/CMakeLists.txt": "stalwyn_library(low)\n",
        "low/Low.h": "#pragma once\n",
        "high/CMakeLists.txt": "stalwyn_library(high PRIVATE low)\n",
        "high/High.cpp": '#include "low/Low.h"\n',
    }
    cases = [
        ("clean", {}, 0),
        ("upward include", {"low/Low.cpp": '#include "high/High.h"\n', "high/High.h": ""},
         "does not declare"),
        ("cycle", {"low/CMakeLists.txt": "stalwyn_library(low PRIVATE high)\n"}, "cycle"),
        ("header needs a private link",
         {"high/High.h": '#include "low/Low.h"\n', "high/High.cpp": '#include "high/High.h"\n'},
         "PRIVATE"),
        # low/part stands above high, which stands above low: high splits low's band.
        ("split band",
         {"low/part/CMakeLists.txt": "stalwyn_library(low_part PRIVATE high)\n",
          "low/part/Part.cpp": '#include "high/High.h"\n', "high/High.h": ""}, "band split"),
        # The same chain inside one subsystem is fine.
        ("one band",
         {"low/part/CMakeLists.txt": "stalwyn_library(low_part PRIVATE low)\n",
          "low/part/Part.cpp": '#include "low/Low.h"\n'}, 0),
        ("split platform room",
         {"platform/a/CMakeLists.txt": "stalwyn_library(pa)\n", "platform/a/A.h": "",
          "platform/b/CMakeLists.txt": "stalwyn_library(pb PUBLIC pa)\n",
          "platform/b/B.h": '#include "platform/a/A.h"\n',
          "platform/a/x/CMakeLists.txt": "stalwyn_library(pax PRIVATE pb)\n",
          "platform/a/x/X.cpp": '#include "platform/b/B.h"\n'}, "band split: platform/a"),
    ]
    failed = 0
    for name, change, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            tree(root, {**clean, **change})
            result = subprocess.run([sys.executable, os.path.abspath(__file__), "--src", root],
                                    capture_output=True, text=True)
            # 0: clean; otherwise the fault text that must be reported.
            if expected == 0:
                right = result.returncode == 0
            else:
                right = result.returncode == 1 and expected in result.stdout
            print(f"self-test {name}: {'ok' if right else 'WRONG'}")
            failed += not right
    return 1 if failed else 0


if __name__ == "__main__":
    if "--src" in sys.argv:
        SRC = os.path.abspath(sys.argv[sys.argv.index("--src") + 1])
    sys.exit(self_test() if "--self-test" in sys.argv else main())
