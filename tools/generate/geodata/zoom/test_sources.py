"""The readers of the OpenStreetMap outlines and the naming of the lakes, on
small files made here."""

import json
import os
import tempfile
import unittest

import geomaps
import lakes
from topology import SourceError

SQUARE = [[0, 0], [4, 0], [4, 4], [0, 4], [0, 0]]
HOLE = [[1, 1], [1, 2], [2, 2], [2, 1], [1, 1]]


def feature(code, geometry):
    return json.dumps({"type": "Feature", "geometry": geometry,
                       "properties": {"A3": code}}, separators=(",", ":"))


class Readers(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.dir.name, "map.geo.json")

    def tearDown(self):
        self.dir.cleanup()

    def write(self, text):
        with open(self.path, "w") as f:
            f.write(text)

    def test_land_parses_only_the_lines_of_the_wanted_codes(self):
        self.write('{"type":"FeatureCollection", "features": [\n'
                   + feature("MCO", {"type": "Polygon",
                                     "coordinates": [SQUARE, HOLE]}) + ",\n"
                   + '{"broken": [[\n'          # never parsed: no A3
                   + feature("LUX", {"type": "MultiPolygon",
                                     "coordinates": [[SQUARE], [SQUARE]]})
                   + "\n]}\n")
        got = geomaps.land(["MCO", "LUX"], self.path)
        self.assertEqual(len(got["MCO"]), 1)
        self.assertEqual(len(got["MCO"][0]), 2)       # outer ring and hole
        self.assertEqual(got["MCO"][0][1][0], (1.0, 1.0))
        self.assertEqual(len(got["LUX"]), 2)

    def test_land_names_what_is_missing_or_broken(self):
        self.write(feature("MCO", {"type": "Point", "coordinates": [1, 2]}))
        cases = [(["MCO"], "a Point where polygons"),
                 (["SMR"], "have no SMR")]
        for codes, words in cases:
            with self.assertRaises(SourceError) as cm:
                geomaps.land(codes, self.path)
            self.assertIn(words, str(cm.exception))
        with self.assertRaises(SourceError) as cm:
            geomaps.land(["MCO"], self.path + ".gone")
        self.assertIn("npm ci", str(cm.exception))

    def test_lakes_and_points_in_them(self):
        self.write(json.dumps({"type": "GeometryCollection", "geometries": [
            {"type": "MultiPolygon", "coordinates": [[SQUARE, HOLE]]}]}))
        [poly] = geomaps.lakes(self.path)
        self.assertTrue(geomaps.polygon_contains(poly, 3, 3))
        self.assertFalse(geomaps.polygon_contains(poly, 1.5, 1.5))  # island
        self.assertFalse(geomaps.polygon_contains(poly, 5, 1))
        self.write("[")
        with self.assertRaises(SourceError):
            geomaps.lakes(self.path)


class Naming(unittest.TestCase):
    def setUp(self):
        self.saved = dict(lakes.NAMED)

    def tearDown(self):
        lakes.NAMED.clear()
        lakes.NAMED.update(self.saved)

    def source(self):
        sq = [(x, y) for x, y in SQUARE]
        far = [(x + 10, y) for x, y in sq]
        return [(p, lakes.bounds(p)) for p in ([sq], [far])]

    def test_each_name_takes_the_lakes_of_its_points(self):
        lakes.NAMED.clear()
        lakes.NAMED.update({"Near": [(1, 3)], "Far": [(12, 2)]})
        src = self.source()
        named = lakes.name_lakes(src)
        self.assertIs(named["Near"][0], src[0][0])
        self.assertEqual(lakes.names_by_polygon(src), {0: "Near", 1: "Far"})

    def test_a_drained_lake_is_found_by_its_points(self):
        src = self.source()
        self.assertEqual(lakes.drained(src, {"Gone": [(1, 1), (11, 3)]}),
                         {0, 1})
        self.assertEqual(lakes.drained(src, {}), set())
        with self.assertRaisesRegex(lakes.LakeError,
                                    "of the drained Gone lies in 0 lakes"):
            lakes.drained(src, {"Gone": [(7, 2)]})

    def test_a_point_on_land_or_two_names_for_one_lake_stop_the_run(self):
        for table, words in (({"Dry": [(7, 2)]}, "lies in 0 lakes"),
                             ({"A": [(1, 3)], "B": [(3, 1)]},
                              "A and B name one lake")):
            lakes.NAMED.clear()
            lakes.NAMED.update(table)
            with self.assertRaises(lakes.LakeError) as cm:
                lakes.name_lakes(self.source())
            self.assertIn(words, str(cm.exception))


if __name__ == "__main__":
    unittest.main()
