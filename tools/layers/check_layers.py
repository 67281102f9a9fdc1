#!/usr/bin/env python3
"""Checks that the program's layers point down only.

Two views of the same rule: every #include "folder/..." of a folder's sources names a folder
that the table below lets it use, and CMake's own dependency graph (cmake --graphviz) has no
cycle among the project's libraries. Also, no string of the platform or the framework names
the program or its files.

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
# The backends are parts of the platform that only the entry points and tests pick.
BACKENDS = {"platform/sdl", "platform/headless", "platform/web"}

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


def include_problems(src):
    problems = []
    for folder, allowed in ALLOWED.items():
        root = os.path.join(src, folder)
        for dirpath, _, files in os.walk(root):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, src)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                in_backend = any(rel.startswith(b + "/") for b in BACKENDS)
                for m in INCLUDE.finditer(text):
                    target, rest = m.group(1), m.group(2)
                    if FORWARD.match(rest):
                        pass
                    elif target != folder and target not in allowed:
                        problems.append(f"{rel}: includes {target}/{rest}")
                    # Only a backend itself, and the program's entries, reach a backend.
                    full = f"{target}/{rest}"
                    if (any(full.startswith(b + "/") for b in BACKENDS) and not in_backend
                            and not (folder == "app" and ENTRY.match(name))):
                        problems.append(f"{rel}: includes the backend {full}")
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
        for dirpath, _, files in os.walk(os.path.join(src, folder)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        if PROGRAM_WORDS.search(line):
                            rel = os.path.relpath(path, src)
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
    problems = include_problems(src) + forward_problems(src) + program_text_problems(src)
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
