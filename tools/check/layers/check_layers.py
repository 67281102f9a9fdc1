#!/usr/bin/env python3
"""Checks that the program's layers point down only.

Two views of the same rule: every #include "folder/..." of a folder's sources names a folder
that the table below lets it use, and CMake's own dependency graph (cmake --graphviz) has no
cycle among the project's libraries. Inside the platform the same holds for its parts, from
the platform's own table: the core below the services it hands out, the owner of the state
above them, the backends above all of them and reached only by themselves and the program's
entry points. A folder of sources that a table does not name is an error, so that a new layer,
platform part or backend is placed before it is used. Also, no string of the platform or the
framework names the program or its files.

Usage: check_layers.py SOURCE_DIR [BUILD_DIR]
With BUILD_DIR, the graph is written by configuring a scratch tree beside it.
"""
import os
import re
import subprocess
import sys
import tempfile

# What each folder may include, besides itself. Bottom first.
ALLOWED = {
    # The dialog templates are tables of the framework's template type.
    "resources": {"framework"},
    "platform": set(),
    "framework": {"platform"},
    "context": {"framework", "platform"},
    "geo": {"context", "framework", "platform"},
    "engine": {"geo", "context", "framework", "platform"},
    "questions": {"engine", "geo", "context", "framework", "platform"},
    "app": {"questions", "engine", "geo", "context", "framework", "platform", "resources"},
}
# Folders of sources that are no layer: they use the layers and nothing uses them.
OUTSIDE = {"tests", "bench", "fuzz", "tools"}

# The platform's own table: each part (a folder of the library tw_platform, or one file of
# a folder), what it is, and the parts it may include besides itself. Bottom first.
PARTS = "the parts"
PLATFORM = [
    # The core: types, results, the window tree, the queue, the clock, the backend interface.
    ("core", "part", set()),
    ("resource", "part", set()),
    ("text", "part", {"core", "resource"}),
    ("bmp", "part", {"core"}),
    ("gdi", "part", {"core", "text"}),
    ("profile", "part", {"core", "text"}),
    ("sound", "part", {"core", "resource"}),
    ("help", "part", {"core", "gdi", "text"}),
    # The owner of the platform's state makes and ends the services it hands out.
    ("core/Platform.cpp", "owner", {PARTS}),
    # The backends: libraries of their own, on top of the parts.
    ("headless", "backend", {PARTS}),
    ("sdl", "backend", {PARTS}),
    ("web", "backend", {PARTS}),
]
BACKENDS = {f"platform/{name}" for name, kind, _ in PLATFORM if kind == "backend"}

# The program's entry points: main.cpp on the desktop, main_<where>.cpp elsewhere.
ENTRY = re.compile(r"^main(_[a-z0-9]+)?\.cpp$")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/([^"]+)"', re.M)

# A layer's forward header (<folder>/Forward.h, the platform's in platform/core/) names its
# classes and holds nothing else, so any layer may include it: a name links nothing, and the
# include shows where a lower layer holds pointers to a higher one's objects.
FORWARD = re.compile(r"^(?:[a-z]+/)?Forward\.h$")
# What a forward header may hold besides comments and blank lines.
FORWARD_LINE = re.compile(
    r"^(#pragma once|(template <class( \.\.\.)? [A-Za-z]+>)|((class|struct) [A-Za-z_]+;)"
    r"|(namespace [a-z_]+ \{)|(\}(  // namespace [a-z_]+)?))$")


def platform_row(rel):
    """The row of the platform's table that a path under platform/ falls in, or None."""
    best = None
    for row in PLATFORM:
        name = row[0]
        if (rel == name or rel.startswith(name + "/")) and (best is None or len(name) > len(best[0])):
            best = row
    return best


def sources(src, folder):
    """The C++ files under the folder: paths relative to src."""
    for dirpath, _, files in os.walk(os.path.join(src, folder)):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.relpath(os.path.join(dirpath, name), src)


def platform_include_problem(rel, target):
    """What is wrong with a platform file including another platform file, or None."""
    mine = platform_row(os.path.relpath(rel, "platform"))
    theirs = platform_row(target)
    if mine is None or theirs is None or mine[0] == theirs[0]:
        return None
    allowed = mine[2]
    parts = {name for name, kind, _ in PLATFORM if kind == "part"}
    if PARTS in allowed:
        allowed = (allowed - {PARTS}) | parts
    if theirs[0] not in allowed:
        return f"{rel}: the platform's {mine[1]} {mine[0]} includes its {theirs[1]} {theirs[0]} (platform/{target})"
    return None


def include_problems(src):
    problems = []
    for folder, allowed in ALLOWED.items():
        for rel in sources(src, folder):
            with open(os.path.join(src, rel), encoding="utf-8", errors="replace") as f:
                text = f.read()
            name = os.path.basename(rel)
            in_backend = any(rel.startswith(b + "/") for b in BACKENDS)
            for m in INCLUDE.finditer(text):
                target, rest = m.group(1), m.group(2)
                if FORWARD.match(rest):
                    pass
                elif target != folder and target not in allowed:
                    problems.append(f"{rel}: includes {target}/{rest}")
                elif folder == "platform" and target == "platform":
                    problem = platform_include_problem(rel, rest)
                    if problem:
                        problems.append(problem)
                full = f"{target}/{rest}"
                # Only a backend itself, and the program's entries, reach a backend.
                if (any(full.startswith(b + "/") for b in BACKENDS) and not in_backend
                        and not (folder == "app" and ENTRY.match(name))):
                    problems.append(f"{rel}: includes the backend {full}")
    return problems


def placement_problems(src):
    """Folders of sources that no table places, and a platform library that differs from the
    platform's table."""
    problems = []
    for entry in sorted(os.listdir(src)):
        path = os.path.join(src, entry)
        # A build folder (build*/, as git ignores them, or any CMake tree such as the Debian
        # package's obj-*/) holds generated sources, not the project's.
        if (os.path.isdir(path) and not entry.startswith((".", "build")) and entry not in ALLOWED
                and entry not in OUTSIDE
                and not os.path.exists(os.path.join(path, "CMakeCache.txt"))
                and any(sources(src, entry))):
            problems.append(f"{entry}/: a folder of sources that the layers table does not place")
    platform = os.path.join(src, "platform")
    for entry in sorted(os.listdir(platform)):
        if os.path.isdir(os.path.join(platform, entry)) and platform_row(entry) is None:
            problems.append(f"platform/{entry}/: a part of the platform that the platform's table does not name")
    # The parts are the folders of the library tw_platform; each backend is a library of its own.
    with open(os.path.join(platform, "CMakeLists.txt"), encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"tarnwick_library\(tw_platform\s+DIRS\s+([a-z\s]+?)\s+LIBS", text)
    dirs = set(m.group(1).split()) if m else set()
    parts = {name for name, kind, _ in PLATFORM if kind == "part"}
    for name in sorted(parts - dirs):
        problems.append(f"platform/{name}: a part in the platform's table that tw_platform does not build")
    for name in sorted(dirs - parts):
        problems.append(f"platform/{name}: built into tw_platform but not a part in the platform's table")
    return problems


def forward_problems(src):
    problems = []
    for folder in ALLOWED:
        for dirpath, _, files in os.walk(os.path.join(src, folder)):
            if "Forward.h" not in files:
                continue
            path = os.path.join(dirpath, "Forward.h")
            rel = os.path.relpath(path, src)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    line = line.strip()
                    if line and not line.startswith("//") and not FORWARD_LINE.match(line):
                        problems.append(f"{rel}:{number}: a forward header only names classes")
    return problems


# The program's own name and files: the platform and the framework are given them, never hold them.
PROGRAM_WORDS = re.compile(r'"[^"\n]*(tarnwick|\.ini\b|\.hlp\b)[^"\n]*"', re.I)


def program_text_problems(src):
    problems = []
    for folder in ("platform", "framework"):
        for rel in sources(src, folder):
            with open(os.path.join(src, rel), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    if PROGRAM_WORDS.search(line):
                        problems.append(f"{rel}:{number}: holds the program's own text")
    return problems


def graph_cycles(src, build):
    os.makedirs(build, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=build) as scratch:
        dot = os.path.join(scratch, "graph.dot")
        subprocess.run(["cmake", "-S", src, "-B", scratch, f"--graphviz={dot}"],
                       check=True, stdout=subprocess.DEVNULL)
        with open(dot, encoding="utf-8") as f:
            text = f.read()
    names = dict(re.findall(r'"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"', text))
    edges = {}
    for a, b in re.findall(r'"(node\d+)"\s*->\s*"(node\d+)"', text):
        edges.setdefault(names.get(a, a), set()).add(names.get(b, b))
    libs = {n for n in names.values() if n.startswith("tw_")}
    # Depth-first search for a cycle among the project's libraries.
    state, cycles = {}, []

    def visit(n, path):
        state[n] = 1
        for m in sorted(edges.get(n, ())):
            if m not in libs:
                continue
            if state.get(m) == 1:
                cycles.append(" -> ".join(path[path.index(m):] + [m]))
            elif m not in state:
                visit(m, path + [m])
        state[n] = 2

    for n in sorted(libs):
        if n not in state:
            visit(n, [n])
    return cycles, {n: sorted(m for m in edges.get(n, ()) if m in libs) for n in sorted(libs)}


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    src = os.path.abspath(sys.argv[1])
    problems = (placement_problems(src) + include_problems(src) + forward_problems(src)
                + program_text_problems(src))
    for p in problems:
        print("layers: " + p)
    if len(sys.argv) > 2:
        cycles, table = graph_cycles(src, os.path.abspath(sys.argv[2]))
        for c in cycles:
            print("layers: cycle " + c)
        problems += cycles
        if "--table" in sys.argv:
            for lib, deps in table.items():
                print(f"{lib}: {', '.join(deps) or '-'}")
    if not problems:
        print("layers: every include and every library points down")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
