#!/usr/bin/env python3
"""platform/web/waits.py on small modules made here: which functions it names as never reaching
a wait, and that a direct path from trusted code to a wait stops it."""

import os
import stat
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "platform", "web", "waits.py")

I32 = 0x7F


def uleb(n):
    out = bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        out.append(b | 0x80 if n else b)
        if not n:
            return bytes(out)


def vec(items):
    return uleb(len(items)) + b"".join(items)


def name(s):
    return uleb(len(s.encode())) + s.encode()


def section(n, body):
    return bytes([n]) + uleb(len(body)) + body


def module(types, imports, funcs, table=()):
    """types: [(params, results)]; imports: [(name, type)]; funcs: [(name, type, code)] where
    code is a list of ("call", index) and ("call_indirect", type); table: function indices."""
    def body(code):
        ops = b""
        for op, arg in code:
            if op == "call":
                ops += b"\x10" + uleb(arg)
            else:
                ops += b"\x41\x00\x11" + uleb(arg) + b"\x00"
        return uleb(len(b"\x00" + ops + b"\x0b")) + b"\x00" + ops + b"\x0b"

    everything = [n for n, _ in imports] + [n for n, _, _ in funcs]
    names = vec([uleb(i) + name(n) for i, n in enumerate(everything)])
    return (b"\0asm\1\0\0\0"
            + section(1, vec([b"\x60" + vec([bytes([p]) for p in ps]) + vec([bytes([r]) for r in rs])
                              for ps, rs in types]))
            + section(2, vec([name("env") + name(n) + b"\x00" + uleb(t) for n, t in imports]))
            + section(3, vec([uleb(t) for _, t, _ in funcs]))
            + section(9, vec([b"\x00\x41\x00\x0b" + vec([uleb(f) for f in table])]))
            + section(10, vec([body(code) for _, _, code in funcs]))
            + section(0, name("name") + b"\x01" + uleb(len(names)) + names))


def read_list(text):
    """The names as wasm-opt reads them: split at commas, joined again while a bracket is open."""
    names, piece, depth = [], "", 0
    for part in text.split(","):
        piece = piece + "," + part if piece else part
        depth += sum(part.count(c) for c in "(<[{") - sum(part.count(c) for c in ")>]}")
        if depth == 0:
            names.append(piece)
            piece = ""
    return names


# Signatures: 0 () -> (), 1 (i32) -> (), 2 (i32, i32) -> i32, 3 (i32 index, i32) -> () for invoke_vi.
TYPES = [((), ()), ((I32,), ()), ((I32, I32), (I32,)), ((I32, I32), ())]
IMPORTS = [("tw_web_wait", 0), ("invoke_vi", 3)]  # functions 0 and 1


class Waits(unittest.TestCase):
    def run_waits(self, funcs, table=(), trusted=()):
        with tempfile.TemporaryDirectory() as tmp:
            program = os.path.join(tmp, "program.wasm")
            with open(program, "wb") as f:
                f.write(module(TYPES, IMPORTS, funcs, table))
            # An nm that says the trusted object defines the trusted functions.
            nm = os.path.join(tmp, "nm")
            with open(nm, "w") as f:
                f.write("#!/bin/sh\n" + "".join("echo '00000001 T %s'\n" % t for t in trusted))
            os.chmod(nm, os.stat(nm).st_mode | stat.S_IEXEC)
            out = os.path.join(tmp, "never-waits.txt")
            run = subprocess.run([sys.executable, SCRIPT, program, out, "--wait", "tw_web_wait",
                                  "--nm", nm, "--trusted", os.path.join(tmp, "trusted.o")],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                return run, None
            with open(out) as f:
                names = f.read().splitlines()
            # As wasm-opt gets them: joined by emcc, split and joined again by wasm-opt.
            self.assertEqual(read_list(",".join(names)), names)
            return run, names

    def test_what_reaches_a_wait_is_left_to_asyncify(self):
        # Functions 2 on: 2 sleeps; 3 calls it; 4 calls through the table as 2 is called;
        # 5 through the table with a signature only 7 has; 6 through invoke_vi, whose callee
        # takes (i32) as 8 does, which calls 3; 9 calls 5; 7 calls nothing. Asyncify would
        # rewrite only what calls through a pointer or an invoke helper, and what calls that:
        # 5 alone is named, which keeps 9 as it is too.
        funcs = [
            ("Sleeps()", 0, [("call", 0)]),
            ("CallsSleeps()", 0, [("call", 2)]),
            ("CallsThroughTable()", 0, [("call_indirect", 0)]),
            ("CallsOtherSignature()", 0, [("call_indirect", 2)]),
            ("CallsInvoke()", 0, [("call", 1)]),
            ("Adds(int, int)", 2, []),
            ("Handler(int)", 1, [("call", 3)]),
            ("CallsCallsOther()", 0, [("call", 5)]),
        ]
        run, listed = self.run_waits(funcs, table=[2, 7, 8])
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(listed, ["CallsOtherSignature()"])

    def test_names_the_list_reader_would_break_stay_rewritten_and_so_do_their_callers(self):
        # wasm-opt splits the list at commas outside brackets, emcc takes a '.' for a space,
        # and wasm-opt reads a name with a '*' as a pattern: "f(char*)" would also name
        # "f(char, int)", which waits. What calls a function that cannot be named is
        # rewritten too, and so named itself.
        funcs = [
            ("Sleeps()", 0, [("call", 0)]),
            ("operator<(A, B)", 0, [("call_indirect", 2)]),
            ("f(char*)", 0, [("call_indirect", 2)]),
            ("f(char, int)", 0, [("call", 2)]),
            ("g(char*)", 0, [("call_indirect", 2)]),
            ("CallsOperator()", 0, [("call", 3)]),
            ("h().1", 0, [("call_indirect", 2)]),
        ]
        run, listed = self.run_waits(funcs)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(listed, ["CallsOperator()", "g(char*)"])

    def test_trusted_code_is_left_out_whatever_its_pointers_suggest(self):
        funcs = [
            ("Sleeps()", 0, [("call", 0)]),
            ("Draw()", 0, [("call_indirect", 0)]),
        ]
        run, listed = self.run_waits(funcs, table=[2], trusted=["Draw()"])
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(listed, ["Draw()"])

    def test_trusted_code_that_calls_a_wait_stops_the_build(self):
        funcs = [
            ("Sleeps()", 0, [("call", 0)]),
            ("Draw()", 0, [("call", 4)]),
            ("Helper()", 0, [("call", 2)]),
        ]
        run, _ = self.run_waits(funcs, trusted=["Draw()"])
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("Draw()\n  -> Helper()\n  -> Sleeps()\n  -> tw_web_wait", run.stderr)


if __name__ == "__main__":
    unittest.main()
