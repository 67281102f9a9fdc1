"""Tests of the source-entry helper: /usr/bin/python3 -m unittest discover -s tools/scripts/apt"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import deb_src  # noqa: E402

KEY = "/usr/share/keyrings/debian-archive-keyring.gpg"


class SourceLinesTest(unittest.TestCase):
    def lines(self, files, codename="bookworm"):
        with tempfile.TemporaryDirectory() as etc:
            os.makedirs(os.path.join(etc, "apt", "sources.list.d"))
            for name, text in files.items():
                with open(os.path.join(etc, "apt", name), "w") as f:
                    f.write(text)
            return deb_src.source_lines(deb_src.machine_entries(etc), codename)

    def test_deb822_stanzas_keep_mirror_suites_components_and_key(self):
        got = self.lines({"sources.list.d/debian.sources": (
            "Types: deb\n# a comment\nURIs: http://mirror.example/debian\n"
            "Suites: bookworm bookworm-updates\nComponents: main contrib\nSigned-By: %s\n\n"
            "Types: deb\nURIs: http://mirror.example/debian-security\n"
            "Suites: bookworm-security\nComponents: main\nSigned-By: %s\n" % (KEY, KEY))})
        self.assertEqual(got, [
            "deb-src [signed-by=%s] http://mirror.example/debian bookworm main contrib" % KEY,
            "deb-src [signed-by=%s] http://mirror.example/debian bookworm-updates main contrib" % KEY,
            "deb-src [signed-by=%s] http://mirror.example/debian-security bookworm-security main" % KEY,
        ])

    def test_other_repositories_and_disabled_stanzas_are_left_out(self):
        got = self.lines({
            "sources.list.d/vendor.sources":
                "Types: deb\nURIs: https://vendor.example/apt\nSuites: nodistro\nComponents: main\n",
            "sources.list.d/off.sources":
                "Enabled: no\nTypes: deb\nURIs: http://off.example/debian\nSuites: bookworm\n"
                "Components: main\n",
            "sources.list.d/tool.list": "deb https://tool.example/apt tool-bookworm main\n",
            "sources.list.d/old.list.disabled": "deb http://old.example/debian bookworm main\n",
        })
        self.assertEqual(got, [])

    def test_one_line_entries_with_options_and_existing_source_entries_once(self):
        got = self.lines({"sources.list": (
            "deb [arch=amd64 signed-by=/k.gpg] http://mirror.example/debian bookworm main\n"
            "deb-src [signed-by=/k.gpg] http://mirror.example/debian bookworm main # twin\n"
            "deb http://mirror.example/debian bullseye main\n"
            "   # deb http://commented.example/debian bookworm main\n")})
        self.assertEqual(got, ["deb-src [signed-by=/k.gpg] http://mirror.example/debian bookworm main"])

    def test_package_entries_for_a_fresh_root_take_the_same_mirrors(self):
        got = deb_src.source_lines(deb_src.parse_one_line(
            "deb-src http://mirror.example/debian bookworm main\n"
            "deb http://mirror.example/debian-security bookworm-security main\n"), "bookworm", "deb")
        self.assertEqual(got, ["deb http://mirror.example/debian bookworm main",
                               "deb http://mirror.example/debian-security bookworm-security main"])

    def test_an_inline_key_is_not_copied_onto_one_line(self):
        got = self.lines({"sources.list.d/inline.sources": (
            "Types: deb\nURIs: http://mirror.example/debian\nSuites: bookworm\nComponents: main\n"
            "Signed-By: -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n abc\n"
            " -----END PGP PUBLIC KEY BLOCK-----\n")})
        self.assertEqual(got, ["deb-src http://mirror.example/debian bookworm main"])

    def test_the_release_is_read_from_os_release(self):
        with tempfile.TemporaryDirectory() as etc:
            with open(os.path.join(etc, "os-release"), "w") as f:
                f.write('NAME="Debian GNU/Linux"\nVERSION_CODENAME=trixie\n')
            self.assertEqual(deb_src.release_codename(etc), "trixie")


if __name__ == "__main__":
    unittest.main()
