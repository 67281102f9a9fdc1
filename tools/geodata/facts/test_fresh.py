"""The committed resources/geo is what the generator makes from the
committed tables and sources today (and so the generator is deterministic).
Skipped where the generator's own packages or sources are missing."""

import filecmp
import os
import shutil
import tempfile
import unittest

from facts import check

try:
    import pyproj       # noqa: F401
    import shapely      # noqa: F401
    HAVE_TOOLS = True
except ImportError:
    HAVE_TOOLS = False


@unittest.skipUnless(HAVE_TOOLS, "python3-pyproj or python3-shapely missing")
class FreshRun(unittest.TestCase):
    def test_committed_files_match_a_fresh_run(self):
        from facts import build
        from zoom.topo import ATLAS
        from facts.geonames import CITIES_PBF
        from geomaps import LAKES, LAND
        if not all(os.path.exists(p) for p in (ATLAS, CITIES_PBF, LAKES,
                                                LAND)):
            self.skipTest("node_modules not installed")
        tmp = tempfile.mkdtemp()
        try:
            out = os.path.join(tmp, "geo")
            build.build(out)
            names = sorted(os.listdir(os.path.join(out, "zoom")))
            self.assertEqual(len(names), 42)
            files = ["FACTS1.bin", "FACTS2.bin", "manifest.txt"] + \
                [os.path.join("zoom", n) for n in names]
            _, mismatch, errors = filecmp.cmpfiles(out, check.GEO_DIR, files,
                                                   shallow=False)
            self.assertEqual(mismatch + errors, [],
                             "run make facts and commit resources/geo")
            self.assertEqual(sorted(os.listdir(os.path.join(
                check.GEO_DIR, "zoom"))), names)
            self.assertTrue(filecmp.cmp(os.path.join(out, build.LAKES_FILE),
                                        check.PICTURE_LAKES, shallow=False),
                            "run make facts and commit out/picture_lakes.json")
        finally:
            shutil.rmtree(tmp)


    def test_bad_outlines_stop_with_a_message(self):
        from facts import build, table
        tmp = tempfile.mkdtemp()
        try:
            bad = os.path.join(tmp, "outlines.json")
            cases = [("", "not valid JSON"),
                     ('{"areas": [{"name": "Albania", "kind": "C", '
                      '"spans": []}]}', "not the load order"),
                     (None, "cannot read the map outlines")]
            for text, words in cases:
                if text is not None:
                    with open(bad, "w") as f:
                        f.write(text)
                elif os.path.exists(bad):
                    os.remove(bad)
                out = os.path.join(tmp, "geo")
                with self.assertRaises(table.TableError) as cm:
                    build.build(out, bad)
                self.assertIn(words, str(cm.exception))
                self.assertFalse(os.path.exists(os.path.join(out, "zoom")))
        finally:
            shutil.rmtree(tmp)


if __name__ == "__main__":
    unittest.main()
