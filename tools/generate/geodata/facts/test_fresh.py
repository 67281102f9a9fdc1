"""The committed resources/geo and resources/geo2026 are what the generator
makes from the committed tables and sources today (and so the generator is
deterministic). Skipped where the generator's own packages or sources are
missing."""

import filecmp
import os
import shutil
import tempfile
import unittest

import editions
from facts import check, table

try:
    import pyproj       # noqa: F401
    import shapely      # noqa: F401
    HAVE_TOOLS = True
except ImportError:
    HAVE_TOOLS = False


@unittest.skipUnless(HAVE_TOOLS, "python3-pyproj or python3-shapely missing")
class FreshRun(unittest.TestCase):
    def setUp(self):
        from zoom.topo import ATLAS
        from facts.geonames import CITIES_PBF
        from geomaps import LAKES, LAND
        if not all(os.path.exists(p) for p in (ATLAS, CITIES_PBF, LAKES,
                                                LAND)):
            self.skipTest("node_modules not installed")

    def test_committed_files_match_a_fresh_run(self):
        from facts import build
        from zoom.topo import Atlas
        import lakes
        atlas, near = Atlas(), lakes.near_europe()
        for ed in editions.EDITIONS.values():
            committed, _, picture_lakes = check.paths(ed)
            tmp = tempfile.mkdtemp()
            try:
                out = os.path.join(tmp, "geo")
                build.build(out, edition=ed, atlas=atlas, near=near)
                names = sorted(os.listdir(os.path.join(out, "zoom")))
                self.assertEqual(len(names), len(ed.countries))
                files = ["FACTS1.bin", "FACTS2.bin", "manifest.txt"] + \
                    [os.path.join("zoom", n) for n in names]
                _, mismatch, errors = filecmp.cmpfiles(out, committed, files,
                                                       shallow=False)
                self.assertEqual(mismatch + errors, [],
                                 "run make facts and commit " + ed.geo_dir)
                self.assertEqual(sorted(os.listdir(os.path.join(
                    committed, "zoom"))), names)
                for made, kept in ((build.LAKES_FILE, picture_lakes),
                                   (build.PLACES_FILE, ed.city_places)):
                    self.assertTrue(filecmp.cmp(
                        os.path.join(out, made), os.path.join(
                            build.REPO, kept), shallow=False),
                        "run make facts and commit " + kept)
            finally:
                shutil.rmtree(tmp)

    def test_capitals_are_geonames_capitals_where_the_map_puts_them(self):
        from facts import build
        ed = editions.E2026
        rows = table.load_countries(ed.countries_tsv)
        coords = build.find_cities(rows, table.load_cities(ed.cities_tsv))
        for name, lon, lat, country in editions.CAPITALS_2026:
            got = coords[(country, name)]
            self.assertAlmostEqual(got[0], lon, delta=0.006, msg=name)
            self.assertAlmostEqual(got[1], lat, delta=0.006, msg=name)
        # a city GeoNames does not hold as the capital stops the build
        rows = [dict(r, capital="Prizren", largest="Prizren",
                     others=["Ferizaj"]) if r["name"] == "Kosovo" else r
                for r in rows]
        with self.assertRaisesRegex(build.BuildError,
                                    "Prizren is not the capital of Kosovo"):
            build.find_cities(rows, table.load_cities(ed.cities_tsv))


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
