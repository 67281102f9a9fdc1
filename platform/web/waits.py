#!/usr/bin/env python3
"""Names the program's functions that never reach a wait, for Asyncify to leave as they are.

The program sleeps in a few of the page's functions (the waits). Asyncify lets it: every
function that may be on the stack when a wait begins is rewritten to save and restore its
state. Asyncify itself takes a call through a pointer as one that may lead anywhere, which in a
program of virtual functions is almost every function; rewritten code is larger and slower.

This reads the program as linked without Asyncify, with its functions' names, and follows its
calls: a direct call leads to its callee, a call through the table to every function of the
table with the call's signature (a different one traps), and emscripten's invoke_ helpers to the
table's functions of theirs. Of what no call leads from to a wait, the functions Asyncify would
rewrite are named in OUT, one a line, for -sASYNCIFY_REMOVE=@OUT (the others it leaves as they
are by itself once these are).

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
    """A signed LEB128: the unsigned one, its top bit the sign."""
    result, end = leb(d, i)
    bits = 7 * (end - i)
    if result & (1 << (bits - 1)):
        result -= 1 << bits
    return result, end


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


def wildcard(pattern):
    return re.compile("".join(".*" if c == "*" else re.escape(c) for c in pattern) + r"\Z",
                      re.DOTALL)


def nameable(name):
    """Whether the name reaches wasm-opt whole: emcc reads '.', '#' and '?' in a list as ' ',
    '&' and ',', and wasm-opt splits the list at commas and joins the pieces again while a
    bracket is open."""
    if not name or re.search(r"[.#?]", name):
        return False
    depth = 0
    for c in name:
        if c in "(<[{":
            depth += 1
        elif c in ")>]}":
            depth -= 1
        elif c == "," and depth <= 0:
            return False
    return depth == 0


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


class Calls:
    """Who calls whom in the module: directly, and through the table by signature (emscripten's
    invoke_ helpers call the table's function given as their first argument with the rest)."""

    def __init__(self, m, waits):
        self.m = m
        n = len(m.imports)
        self.functions = range(n, n + len(m.bodies))
        self.names = {f: unescaped(name) for f, name in m.names.items()}
        calls = [m.calls(k) for k in range(len(m.bodies))]  # first: they may add to the table
        by_signature = {}
        for f in m.table:
            by_signature.setdefault(m.signature(f), []).append(f)
        self.waits = {f for f in range(n)
                      if any(fnmatch.fnmatchcase(self.names.get(f, ""), w) for w in waits)}
        invokes = {}
        for f, (_, t) in enumerate(m.imports):
            if self.names.get(f, "").startswith("invoke_"):
                params, results = m.types[t]
                invokes[f] = [g for g in m.table if m.types[m.signature(g)] == (params[1:], results)]
        self.direct_callers, self.table_callers, self.direct_callees = {}, {}, {}
        # What Asyncify rewrites of its own accord: a call through a pointer, or of a wait.
        self.rewritten = set()
        for k, (direct, indirect) in enumerate(calls):
            f = n + k
            if indirect or any(g in self.waits or g in invokes for g in direct):
                self.rewritten.add(f)
            for g in direct:
                self.direct_callers.setdefault(g, set()).add(f)
                self.direct_callees.setdefault(f, set()).add(g)
            for g in [g for t in indirect for g in by_signature.get(t, ())]:
                self.table_callers.setdefault(g, set()).add(f)
        for f, targets in invokes.items():
            for g in targets:
                self.table_callers.setdefault(g, set()).add(f)

    def reaching(self, through_table):
        """The functions from which some path of calls leads to a wait (through the table too,
        when so asked), and for each the next step on one such path."""
        todo = list(self.waits)
        reach, via = set(todo), {}
        while todo:
            f = todo.pop()
            callers = set(self.direct_callers.get(f, ()))
            if through_table:
                callers |= self.table_callers.get(f, set())
            for c in callers:
                if c not in reach:
                    reach.add(c)
                    via[c] = f
                    todo.append(c)
        return reach, via

    def path(self, f, via):
        steps = [self.names.get(f, "?")]
        while f in via:
            f = via[f]
            steps.append(self.names.get(f, "?"))
        return steps

    def never_waiting(self, trusted):
        """The functions that never reach a wait (the trusted ones with them), and the names to
        give Asyncify of those it would rewrite, as they reach it whole."""
        reach, _ = self.reaching(True)
        everything = {self.names.get(f, ""): f for f in self.functions}
        left = {f for f in self.functions if f not in reach}
        left |= {everything[name] for name in trusted if name in everything}

        def as_pattern(name):
            # wasm-opt reads a name with a '*' as a pattern, '*' matching anything.
            pattern = wildcard(name)
            return {f for other, f in everything.items() if pattern.match(other)}

        named = {}
        for f in left:
            name = self.names.get(f, "")
            if not nameable(name):
                continue
            if "*" in name:
                matched = as_pattern(name)
                if not matched <= left:
                    continue
                named[name] = matched
            else:
                named[name] = {f}
        # Asyncify rewrites what calls a function it rewrites: a function left out whose name
        # cannot be given makes its callers rewritten, and they are named too.
        removed = set().union(*named.values()) if named else set()
        rewritten = set(self.rewritten - removed)
        todo = list(rewritten)
        while todo:
            f = todo.pop()
            for c in self.direct_callers.get(f, ()):
                if c not in rewritten and c not in removed:
                    rewritten.add(c)
                    todo.append(c)
        needed = {f for f in removed
                  if f in self.rewritten or any(g in rewritten for g in self.direct_callees.get(f, ()))}
        listed = [name for name, matched in named.items() if matched & needed]
        patterns = {name: wildcard(name) for name in listed if "*" in name}

        def covered(name):
            # A pattern that a broader one covers adds nothing, and wasm-opt would warn of it.
            return name in patterns and any(
                other != name and p.match(name) and not patterns[name].match(other)
                for other, p in patterns.items())

        return left, sorted(name for name in listed if not covered(name))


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
    calls = Calls(m, args.wait)
    if not calls.waits:
        sys.exit("waits.py: %s calls none of the waits %s" % (args.program, ", ".join(args.wait)))
    trusted = trusted_names(args.nm, args.trusted)

    direct_reach, via = calls.reaching(False)
    wrong = sorted(f for f in direct_reach if calls.names.get(f) in trusted)
    if wrong:
        sys.exit("waits.py: code given as never waiting reaches a wait: %s\n  %s"
                 % (", ".join(calls.names[f] for f in wrong),
                    "\n  -> ".join(calls.path(wrong[0], via))))

    left, names = calls.never_waiting(trusted)
    if not names:
        sys.exit("waits.py: no function of %s is left as it is" % args.program)
    with open(args.out, "w") as f:
        f.write("\n".join(names) + "\n")
    print("waits.py: %d of %d functions never reach a wait, %d of them named for Asyncify"
          % (len(left), len(m.bodies), len(names)))


if __name__ == "__main__":
    main(sys.argv[1:])
