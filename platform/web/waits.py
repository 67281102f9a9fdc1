#!/usr/bin/env python3
"""Names the program's functions that never reach a wait, for Asyncify to leave as they are.

The program sleeps in a few of the page's functions (the waits). Asyncify lets it: every
function that may be on the stack when a wait begins is rewritten to save and restore its
state. Asyncify itself takes a call through a pointer as one that may lead anywhere, which in a
program of virtual functions is almost every function; rewritten code is larger and slower.

This reads the program as linked without Asyncify, with its functions' names, and follows its
calls: a direct call leads to its callee, a call through the table to every function of the
table with the call's signature (a different one traps), and emscripten's invoke_ helpers to the
table's functions of theirs. What no call leads from to a wait is named, one a line, for
-sASYNCIFY_REMOVE=@FILE.

The code given with --trusted (object files and archives whose functions call through pointers
only into themselves and the allocator, such as FreeType or the drawing code) is named too,
whatever its signatures suggest, once its direct calls are seen to reach no wait: a direct path
from it to a wait stops the build. The program is linked with asyncify-asserts, so that a wait
begun beneath a function left as it is stops the program there, and the browser test sees it.

Usage: waits.py PROGRAM.wasm OUT --wait NAME [--wait NAME...] [--nm LLVM_NM --trusted FILE...]
"""

import argparse
import fnmatch
import re
import subprocess
import sys

# Names that emscripten's list parser would change or split: such functions stay rewritten.
UNLISTABLE = re.compile(r"[.#?]")
# The lists are handed to wasm-opt as one argument, which the system keeps below 128 KiB.
MAX_LIST_BYTES = 100 * 1024


def leb(d, i):
    result = shift = 0
    while True:
        b = d[i]
        i += 1
        result |= (b & 0x7F) << shift
        shift += 7
        if b < 0x80:
            return result, i


def sleb(d, i):
    result = shift = 0
    while True:
        b = d[i]
        i += 1
        result |= (b & 0x7F) << shift
        shift += 7
        if b < 0x80:
            if b & 0x40:
                result -= 1 << shift
            return result, i


def text(d, i):
    n, i = leb(d, i)
    return d[i:i + n].decode("utf-8", "replace"), i + n


def skip_limits(d, i):
    flags, i = leb(d, i)
    _, i = leb(d, i)
    if flags & 1:
        _, i = leb(d, i)
    return i


class Module:
    """What of a module the call graph needs: signatures, imports, the functions' signatures,
    the table's functions, the code, and the names."""

    def __init__(self, data):
        if data[:8] != b"\0asm\1\0\0\0":
            raise ValueError("not a WebAssembly module")
        self.data = data
        self.types, self.imports, self.funcs, self.bodies = [], [], [], []
        self.table, self.names = set(), {}
        i = 8
        while i < len(data):
            section = data[i]
            size, i = leb(data, i + 1)
            end = i + size
            getattr(self, "_section_%d" % section, lambda i, end: None)(i, end)
            i = end

    def _section_1(self, i, end):  # types
        d = self.data
        count, i = leb(d, i)
        for _ in range(count):
            if d[i] != 0x60:
                raise ValueError("type %d is not a function's" % len(self.types))
            n, i = leb(d, i + 1)
            params = bytes(d[i:i + n])
            n, i = leb(d, i + n)
            self.types.append((params, bytes(d[i:i + n])))
            i += n

    def _section_2(self, i, end):  # imports
        d = self.data
        count, i = leb(d, i)
        for _ in range(count):
            _, i = text(d, i)
            field, i = text(d, i)
            kind = d[i]
            i += 1
            if kind == 0:
                t, i = leb(d, i)
                self.imports.append((field, t))
            elif kind == 1:
                i = skip_limits(d, i + 1)
            elif kind == 2:
                i = skip_limits(d, i)
            elif kind == 3:
                i += 2
            else:
                raise ValueError("import of kind %d" % kind)

    def _section_3(self, i, end):  # functions
        count, i = leb(self.data, i)
        for _ in range(count):
            t, i = leb(self.data, i)
            self.funcs.append(t)

    def _section_9(self, i, end):  # the table's elements
        d = self.data
        count, i = leb(d, i)
        for _ in range(count):
            flags, i = leb(d, i)
            if flags != 0 or d[i] != 0x41:
                raise ValueError("an element segment of a kind this does not read (%d)" % flags)
            _, i = sleb(d, i + 1)
            if d[i] != 0x0B:
                raise ValueError("an element segment's offset is not a constant")
            n, i = leb(d, i + 1)
            for _ in range(n):
                f, i = leb(d, i)
                self.table.add(f)

    def _section_10(self, i, end):  # code
        count, i = leb(self.data, i)
        for _ in range(count):
            size, i = leb(self.data, i)
            self.bodies.append((i, i + size))
            i += size

    def _section_0(self, i, end):  # custom: the names
        name, i = text(self.data, i)
        if name != "name":
            return
        d = self.data
        while i < end:
            sub = d[i]
            size, i = leb(d, i + 1)
            if sub == 1:
                count, j = leb(d, i)
                for _ in range(count):
                    index, j = leb(d, j)
                    self.names[index], j = text(d, j)
            i += size

    def signature(self, f):
        n = len(self.imports)
        return self.imports[f][1] if f < n else self.funcs[f - n]

    def calls(self, k):
        """The direct callees and the signatures called through the table of body k."""
        d = self.data
        i, end = self.bodies[k]
        groups, i = leb(d, i)
        for _ in range(groups):
            _, i = leb(d, i)
            i += 1
        direct, indirect = [], []
        while i < end:
            op = d[i]
            i += 1
            if op in (0x02, 0x03, 0x04):
                if d[i] in (0x40, 0x7F, 0x7E, 0x7D, 0x7C, 0x7B, 0x70, 0x6F):
                    i += 1
                else:
                    _, i = sleb(d, i)
            elif op in (0x0C, 0x0D, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26):
                _, i = leb(d, i)
            elif op == 0x0E:
                n, i = leb(d, i)
                for _ in range(n + 1):
                    _, i = leb(d, i)
            elif op in (0x10, 0x12, 0xD2):  # call, return_call, ref.func
                f, i = leb(d, i)
                if op == 0xD2:
                    self.table.add(f)
                else:
                    direct.append(f)
            elif op in (0x11, 0x13):  # call_indirect, return_call_indirect
                t, i = leb(d, i)
                _, i = leb(d, i)
                indirect.append(t)
            elif op == 0x1C:
                n, i = leb(d, i)
                i += n
            elif 0x28 <= op <= 0x3E:
                _, i = leb(d, i)
                _, i = leb(d, i)
            elif op in (0x3F, 0x40, 0xD0):
                i += 1
            elif op in (0x41, 0x42):
                _, i = sleb(d, i)
            elif op == 0x43:
                i += 4
            elif op == 0x44:
                i += 8
            elif op == 0xFC:
                sub, i = leb(d, i)
                if sub in (8, 12, 14):
                    _, i = leb(d, i)
                    _, i = leb(d, i)
                elif sub in (9, 13, 15, 16, 17):
                    _, i = leb(d, i)
                elif sub == 10:
                    i += 2
                elif sub == 11:
                    i += 1
                elif sub > 17:
                    raise ValueError("instruction 0xfc %d" % sub)
            elif op in (0xFD, 0xFE):
                raise ValueError("vector or atomic instructions, which this does not read")
        return direct, indirect


def unescaped(name):
    # Binaryen writes some characters of names as \xx.
    return re.sub(r"\\([0-9a-fA-F]{2})", lambda m: chr(int(m.group(1), 16)), name)


def listable(name):
    return (name and not UNLISTABLE.search(name) and name.count("(") == name.count(")")
            and name.count("<") == name.count(">"))


def scopes(name):
    """The scopes a name lies in, outermost first: "a::b::f(int)" lies in "a::" and "a::b::"."""
    depth = 0
    for i, c in enumerate(name):
        if c in "(<":
            depth += 1
        elif c in ")>":
            depth -= 1
        elif c == ":" and depth == 0 and name.startswith("::", i) and i > 0:
            yield name[:i + 2]


def listed(left, everything):
    """The names left out, a scope whose functions are all left out named by it ("a::b::*"),
    so that the list stays short enough for the command line."""
    all_in = {}
    for name in everything:
        for scope in set(scopes(name)):
            all_in[scope] = all_in.get(scope, True) and name in left
    out = set()
    for name in left:
        scope = next((s for s in scopes(name) if all_in.get(s) and listable(s) and "*" not in s),
                     None)
        out.add(scope + "*" if scope else name)
    # A name with a '*' of its own that wasm-opt did not find would be taken as a pattern: it
    # is named only if, read so, it would leave out nothing more.
    def safe(item):
        if "*" not in item:
            return True
        pattern = re.compile("".join(".*" if c == "*" else re.escape(c) for c in item) + r"\Z")
        return all(name in left for name in everything if pattern.match(name))
    return sorted(item for item in out if listable(item.rstrip("*")) and safe(item))


def trusted_names(nm, files):
    """The functions the files define, by the names the linked program gives them."""
    if not files:
        return set()
    out = subprocess.run([nm, "-C", "--defined-only"] + files, check=True,
                         capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split(" ", 2)
        # Only the code the files hold as their own: not inline or template functions (weak),
        # which other code shares.
        if len(parts) == 3 and parts[1] in ("t", "T"):
            names.add(parts[2])
    return names


def reaching(m, waits, through_table):
    """The functions from which some path of calls leads to a wait; with through_table, calls
    through the table count as calls of every function of the table with the signature."""
    n = len(m.imports)
    calls = [m.calls(k) for k in range(len(m.bodies))]  # first: they may add to the table
    callers = {}
    by_signature = {}
    for f in m.table:
        by_signature.setdefault(m.signature(f), []).append(f)
    for k, (direct, indirect) in enumerate(calls):
        for g in direct:
            callers.setdefault(g, set()).add(n + k)
        if through_table:
            for t in indirect:
                for g in by_signature.get(t, ()):
                    callers.setdefault(g, set()).add(n + k)
    todo = []
    for f, (field, t) in enumerate(m.imports):
        name = m.names.get(f, field)
        if any(fnmatch.fnmatchcase(name, w) for w in waits):
            todo.append(f)
        elif name.startswith("invoke_") and through_table:
            params, results = m.types[t]
            for g in m.table:
                p, r = m.types[m.signature(g)]
                if p == params[1:] and r == results:
                    callers.setdefault(g, set()).add(f)
    reach = set(todo)
    via = {}
    while todo:
        f = todo.pop()
        for c in callers.get(f, ()):
            if c not in reach:
                reach.add(c)
                via[c] = f
                todo.append(c)
    return reach, via


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("out")
    parser.add_argument("--wait", action="append", required=True)
    parser.add_argument("--nm", default="llvm-nm")
    parser.add_argument("--trusted", action="extend", nargs="+", default=[])
    args = parser.parse_args(argv)

    with open(args.program, "rb") as f:
        m = Module(f.read())
    if not m.names:
        sys.exit("waits.py: %s has no names (link it with --profiling-funcs)" % args.program)
    n = len(m.imports)
    names = {f: unescaped(name) for f, name in m.names.items()}
    if not any(any(fnmatch.fnmatchcase(names.get(f, ""), w) for w in args.wait) for f in range(n)):
        sys.exit("waits.py: %s calls none of the waits %s" % (args.program, ", ".join(args.wait)))

    reach, _ = reaching(m, args.wait, True)
    direct_reach, via = reaching(m, args.wait, False)
    trusted = trusted_names(args.nm, args.trusted)
    defined = range(n, n + len(m.bodies))
    by_name = {names.get(f): f for f in defined}

    wrong = sorted(name for name in trusted if by_name.get(name) in direct_reach)
    if wrong:
        f = by_name[wrong[0]]
        path = [names.get(f, "?")]
        while f in via:
            f = via[f]
            path.append(names.get(f, "?"))
        sys.exit("waits.py: code given as never waiting reaches a wait: %s\n  %s"
                 % (", ".join(wrong), "\n  -> ".join(path)))

    left = ({names.get(f) for f in defined if f not in reach}
            | {name for name in trusted if name in by_name})
    left.discard(None)
    names_listed = listed(left, [names.get(f, "") for f in defined])
    if not names_listed:
        sys.exit("waits.py: no function of %s is left as it is" % args.program)
    out = "\n".join(names_listed) + "\n"
    if len(out.encode()) > MAX_LIST_BYTES:
        sys.exit("waits.py: the list of %d names is too long for wasm-opt's command line"
                 % len(names_listed))
    with open(args.out, "w") as f:
        f.write(out)
    print("waits.py: %d of %d functions never reach a wait (%d names)"
          % (len(left), len(m.bodies), len(names_listed)))


if __name__ == "__main__":
    main(sys.argv[1:])
