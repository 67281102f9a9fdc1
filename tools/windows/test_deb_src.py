"""Tests of the source entries made from apt's own: python3 -m unittest discover -s tools/windows"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import deb_src  # noqa: E402


class SourceEntriesTest(unittest.TestCase):
    def entries(self, files):
        with tempfile.TemporaryDirectory() as etc:
            os.makedirs(os.path.join(etc, "sources.list.d"))
            for name, text in files.items():
                with open(os.path.join(etc, name), "w", encoding="utf-8") as f:
                    f.write(text)
            return deb_src.source_entries(etc, "bookworm")

    def test_the_releases_entries_become_source_entries_and_others_are_left_out(self):
        got = self.entries({
            "sources.list.d/debian.sources":
                "Types: deb\n# a mirror\nURIs: http://mirror.example/debian\n"
                "Suites: bookworm bookworm-updates\nComponents: main contrib\n"
                "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n"
                "Types: deb\nURIs: http://vendor.example/apt\nSuites: nodistro\n"
                "Components: main\n\n"
                "Types: deb\nURIs: http://off.example/debian\nSuites: bookworm\n"
                "Enabled: no\n",
            "sources.list":
                "# old style\n"
                "deb [arch=amd64 signed-by=/k.gpg] http://security.example/debian-security "
                "bookworm-security main\n"
                "deb http://old.example/debian bullseye main\n"
                "deb-src http://mirror.example/debian bookworm main\n",
        })
        self.assertEqual(got, [
            "Types: deb-src\nURIs: http://security.example/debian-security\n"
            "Suites: bookworm-security\nComponents: main\nSigned-By: /k.gpg\n",
            "Types: deb-src\nURIs: http://mirror.example/debian\n"
            "Suites: bookworm bookworm-updates\nComponents: main contrib\n"
            "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n",
        ])

    def test_no_entry_of_the_release_gives_none(self):
        self.assertEqual(self.entries({"sources.list": "deb http://x.example/d bullseye main\n"}),
                         [])


if __name__ == "__main__":
    unittest.main()
