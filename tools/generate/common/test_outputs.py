"""Tests of writing and checking a generator's files: /usr/bin/python3 -m unittest discover -s tools/generate/common"""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import outputs  # noqa: E402

FILES = {"a.bin": b"\x00\x01", "b.txt": b"two\n", "manifest.txt": b"A a.bin\n"}


class OutputsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.out = os.path.join(self.tmp.name, "res", "art")

    def tearDown(self):
        self.tmp.cleanup()

    def test_written_files_check_as_up_to_date(self):
        outputs.write_files(self.out, FILES)
        self.assertEqual(sorted(os.listdir(self.out)), sorted(FILES))
        self.assertEqual(outputs.out_of_date(self.out, FILES), [])
        said = io.StringIO()
        with contextlib.redirect_stdout(said):
            outputs.check_files("gen", self.out, FILES)
        self.assertEqual(said.getvalue(), "gen: 3 files up to date\n")

    def test_missing_changed_and_unreadable_files_are_named_in_order(self):
        outputs.write_files(self.out, FILES)
        os.remove(os.path.join(self.out, "a.bin"))
        with open(os.path.join(self.out, "manifest.txt"), "ab") as f:
            f.write(b"more\n")
        os.remove(os.path.join(self.out, "b.txt"))
        os.mkdir(os.path.join(self.out, "b.txt"))       # a folder where a file belongs
        self.assertEqual(outputs.out_of_date(self.out, FILES),
                         ["a.bin", "b.txt", "manifest.txt"])
        with self.assertRaises(SystemExit) as e:
            outputs.check_files("gen", self.out, FILES)
        self.assertEqual(str(e.exception.code), "gen: out of date: a.bin, b.txt, manifest.txt")

    def test_a_file_that_cannot_be_written_stops_the_run_and_leaves_no_scraps(self):
        outputs.write_files(self.out, FILES)
        os.mkdir(os.path.join(self.out, "c.bin"))
        with self.assertRaises(OSError):
            outputs.write_files(self.out, {"a.bin": b"new", "c.bin": b"x"})
        with open(os.path.join(self.out, "a.bin"), "rb") as f:
            self.assertEqual(f.read(), b"new")                 # written before the failure
        self.assertEqual(sorted(os.listdir(self.out)), sorted(list(FILES) + ["c.bin"]))


if __name__ == "__main__":
    unittest.main()
