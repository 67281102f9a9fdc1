"""Tests of the map generator's parts and of the checks on the committed map.

Run: /usr/bin/python3 -m unittest discover -s tools/generate/geodata/map -p 'test_*.py'
"""

import contextlib
import copy
import io
import json
import os
import sys
import tempfile
import unittest

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
GEODATA = os.path.dirname(HERE)
sys.path[:0] = [HERE, GEODATA, os.path.join(os.path.dirname(GEODATA), "common")]

import areas as A  # noqa: E402
import bmp4  # noqa: E402
import check  # noqa: E402
import editions as E  # noqa: E402
import generate as G  # noqa: E402
import projection as P  # noqa: E402
import seas as S  # noqa: E402
import sources  # noqa: E402

try:
    import pyproj  # noqa: F401
    HAVE_PYPROJ = True
except ImportError:
    HAVE_PYPROJ = False

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))


class ProjectionTest(unittest.TestCase):
    def test_known_places(self):
        # (lon, lat) -> pixel, from the map's definition
        for lon, lat, px, py in ((18.554, 52.0, 292.42, 226.88),
                                 (1.52, 42.55, 146.68, 320.32)):
            x, y = P.to_pixels(lon, lat)
            self.assertAlmostEqual(float(x), px, places=2)
            self.assertAlmostEqual(float(y), py, places=2)

    @unittest.skipUnless(HAVE_PYPROJ, "needs pyproj")
    def test_formulas_agree_with_pyproj(self):
        self.assertLess(P.compare_with_pyproj(G.PROJECTION_SAMPLES), 1e-3)


class RasterTest(unittest.TestCase):
    def test_pixel_centres_decide(self):
        # a box from (1, 1) to (4, 3): centres 1.5..3.5 by 1.5..2.5
        m = P.fill_rings([np.array([(1, 1), (4, 1), (4, 3), (1, 3)])], 6, 5)
        self.assertEqual(np.argwhere(m).tolist(),
                         [[1, 1], [1, 2], [1, 3], [2, 1], [2, 2], [2, 3]])
        # shifted by less than half a pixel it takes the same pixels
        m2 = P.fill_rings([np.array([(1.4, 0.6), (4.4, 0.6), (4.4, 2.6),
                                     (1.4, 2.6)])], 6, 5)
        self.assertTrue(np.array_equal(m, m2))

    def test_neighbours_share_no_pixel_and_leave_no_gap(self):
        left = np.array([(0.3, 0.2), (3.5, 0.7), (2.5, 5.9), (0.2, 5.8)])
        right = np.array([(3.5, 0.7), (7.8, 0.1), (7.9, 5.9), (2.5, 5.9)])
        a = P.fill_rings([left], 8, 6)
        b = P.fill_rings([right], 8, 6)
        self.assertFalse(np.any(a & b))
        both = P.fill_rings([np.array([(0.3, 0.2), (3.5, 0.7), (7.8, 0.1),
                                       (7.9, 5.9), (2.5, 5.9), (0.2, 5.8)])],
                            8, 6)
        self.assertTrue(np.array_equal(a | b, both))

    def test_hole(self):
        outer = np.array([(0, 0), (6, 0), (6, 6), (0, 6)])
        hole = np.array([(2, 2), (2, 4), (4, 4), (4, 2)])
        m = P.fill_rings([outer, hole], 6, 6)
        self.assertEqual(int(m.sum()), 36 - 4)
        self.assertFalse(m[2:4, 2:4].any())

    def test_cut_line_stops_a_fill(self):
        for pts in ([(0.2, 9.8), (9.8, 0.2)], [(0.5, 0.5), (9.5, 3.2)],
                    [(3.3, 0.1), (3.9, 9.9)]):
            wall = np.zeros((10, 10), dtype=bool)
            for x, y in P.line_pixels(pts):
                wall[y, x] = True
            first = np.argwhere(~wall)[0]
            reached = A.flood(~wall, [(int(first[1]), int(first[0]))])
            self.assertLess(int(reached.sum()), int((~wall).sum()), pts)


class SpansTest(unittest.TestCase):
    def test_runs_become_spans(self):
        owner = np.full((3, 9), A.NO_AREA_BLACK, dtype=np.int16)
        owner[1, 1:4] = 0
        owner[1, 5:8] = 42
        owner[2, 2:3] = 0
        owner[1, 4] = A.NO_AREA_LAND
        spans = A.spans_from_owner(owner, 57)
        self.assertEqual(spans[0], [[1, 1, 4], [2, 2, 3]])
        self.assertEqual(spans[42], [[5, 1, 8]])
        self.assertEqual(sum(len(s) for s in spans), 3)

    def test_borders_and_stamp(self):
        labels = np.zeros((6, 8), dtype=np.int16)
        labels[:, 4:] = 1
        owner = G.draw_borders(labels)
        # the frame, and column 3, whose right neighbour is another area
        self.assertTrue((owner[:, 3] == A.NO_AREA_BLACK).all())
        self.assertTrue((owner[1:5, 1:3] == 0).all())
        self.assertTrue((owner[1:5, 4:7] == 1).all())
        G.stamp(owner, 7, (2, 2), [(0, 0), (1, 0)])
        self.assertEqual(owner[2, 2:4].tolist(), [7, 7])
        self.assertTrue((owner[1, 1:5] == A.NO_AREA_BLACK).all())
        self.assertTrue((owner[3, 1:5] == A.NO_AREA_BLACK).all())
        self.assertEqual(owner[2, 1], A.NO_AREA_BLACK)
        self.assertEqual(owner[2, 4], A.NO_AREA_BLACK)


class SourcesTest(unittest.TestCase):
    TOPO = {
        "type": "Topology",
        "transform": {"scale": [0.5, 0.25], "translate": [30, 44]},
        "arcs": [[[0, 0], [8, 0], [0, 4], [-8, 0], [0, -4]],   # 30..34, 44..45
                 [[8, 0], [8, 0], [0, 4], [-8, 0], [0, -4]],   # 34..38, 44..45
                 [[6, 2], [4, 0], [0, 4], [-4, 0], [0, -4]]],  # 33..35, 44.5..45.5
        "objects": {"countries": {"type": "GeometryCollection", "geometries": [
            {"type": "MultiPolygon", "arcs": [[[0]], [[2]]],
             "properties": {"name": "Russia"}},
        ] + [{"type": "Polygon", "arcs": [[1]], "properties": {"name": n}}
             for srcs in E.E1993.map_sources.values() for n in srcs
             if n != "Russia"]}},
    }

    def test_a_lake_on_a_country_gets_a_coast_or_stays_land(self):
        labels = np.full((8, 10), A.NO_AREA_WATER, dtype=np.int16)
        labels[:, :6] = E.E1993.index["Finland"]
        big = np.zeros(labels.shape, bool)
        big[2:5, 1:5] = True        # 3 x 4: 2 x 3 keep the lake's colour
        big[2:5, 6:8] = True        # over the sea: not the lake's
        tiny = np.zeros(labels.shape, bool)
        tiny[6, 2:4] = True         # a row of two: all coast
        log = []
        drawn = G.draw_lakes(labels, {"Big": big, "Tiny": tiny}, log.append,
                             len(E.E1993.countries))
        self.assertEqual(drawn, ["Big"])
        self.assertEqual(np.argwhere(labels == G.LAKE_LABEL).tolist(),
                         np.argwhere(big[:, :6]).tolist())
        self.assertTrue((labels[6, 2:4] == E.E1993.index["Finland"]).all())
        self.assertIn("Tiny: 0 pixels of open water, left as land", log[0])
        owner = G.draw_borders(labels)
        self.assertEqual(int(np.count_nonzero(owner == G.LAKE_LABEL)), 6)

    def test_crimea_goes_to_ukraine(self):
        countries, other, _ = sources.europe(self.TOPO)
        russia = [ring for f in countries["Russia"] for p in f for ring in p]
        ukraine = [ring for f in countries["Ukraine"] for p in f
                   for ring in p]
        # the polygon inside lon 32-36.7, lat 44.2-46.3 moved
        self.assertEqual(len(russia), 1)
        self.assertEqual(min(x for x, _ in russia[0]), 30.0)
        self.assertEqual(len(ukraine), 2)
        self.assertEqual(other, [])

    def test_rings_join_arcs_and_walk_reversed_ones_backwards(self):
        # the reader shared with the zoom pictures: two arcs from (0, 0) to
        # (2, 2), one by the bottom and one by the left side, make a square
        topo = {"transform": {"scale": [0.5, 2], "translate": [10, 40]},
                "arcs": [[[0, 0], [4, 0], [0, 1]], [[0, 0], [0, 1], [4, 0]]]}
        arcs = sources.decode_arcs(topo)
        self.assertEqual(arcs[0], [(10, 40), (12, 40), (12, 42)])
        square = [(10, 40), (12, 40), (12, 42), (10, 42), (10, 40)]
        for geom, want in (({"type": "Polygon", "arcs": [[0, ~1]]}, [[square]]),
                           ({"type": "MultiPolygon", "arcs": [[[0, ~1]], [[1]]]},
                            [[square], [[(10, 40), (10, 42), (12, 42)]]]),
                           ({"type": "LineString", "arcs": [0]}, [])):
            self.assertEqual(sources.feature_polygons(arcs, geom), want, geom["type"])

    def test_missing_feature_is_named(self):
        topo = copy.deepcopy(self.TOPO)
        geoms = topo["objects"]["countries"]["geometries"]
        geoms[:] = [g for g in geoms if g["properties"]["name"] != "Kosovo"]
        with self.assertRaisesRegex(sources.SourceError, "Kosovo"):
            sources.europe(topo)

    def test_bad_files(self):
        with tempfile.TemporaryDirectory() as d:
            cases = {"missing.json": None, "broken.json": "{not json",
                     "other.json": json.dumps({"type": "Topology"})}
            for name, text in cases.items():
                path = os.path.join(d, name)
                if text is not None:
                    with open(path, "w") as f:
                        f.write(text)
                with self.assertRaises(sources.SourceError, msg=name):
                    sources.load_topology(path)

    def test_centroid_subtracts_holes(self):
        outer = [(0, 0), (4, 0), (4, 4), (0, 4)]
        hole = [(0, 0), (2, 0), (2, 2), (0, 2)][::-1]
        cx, cy = sources.centroid([[outer, hole]])
        self.assertAlmostEqual(cx, (16 * 2 - 4 * 1) / 12)
        self.assertAlmostEqual(cy, (16 * 2 - 4 * 1) / 12)


def committed(edition):
    pixels, palette, area_list, lake_list, problems = check.load(ROOT,
                                                                 edition)
    if problems:
        raise unittest.SkipTest("committed map unreadable: %s" % problems)
    return pixels, palette, area_list, lake_list


class CommittedMapTest(unittest.TestCase):
    """The checks pass on the committed files of the 1993 edition and catch
    each kind of fault when one is put into a copy."""

    edition = E.E1993

    @classmethod
    def setUpClass(cls):
        cls.pixels, cls.palette, cls.areas, cls.lakes = committed(cls.edition)
        cls.idx = cls.edition.index

    def faults(self, pixels=None, areas=None, palette=None, lakes=None,
               edition=None):
        f, _ = A.check_map(self.pixels if pixels is None else pixels,
                           self.palette if palette is None else palette,
                           self.areas if areas is None else areas, S.SEEDS,
                           self.lakes if lakes is None else lakes,
                           G.L.ON_MAP_REQUIRED, edition or self.edition)
        return f

    def copies(self):
        """Copies of the areas, the lakes and the picture to spoil."""
        return ([(n, k, [list(s) for s in sp]) for n, k, sp in self.areas],
                [(n, [list(s) for s in sp]) for n, sp in self.lakes],
                self.pixels.copy())

    def test_committed_map_passes(self):
        self.assertEqual(self.faults(), [])

    def test_faults_are_caught(self):
        def longer(areas, px):
            sp = areas[self.idx["France"]][2][40]
            sp[2] += 1

        def split(areas, px):
            spans = areas[self.idx["Spain"]][2]
            x1, y, x2 = spans.pop(30)
            spans.insert(30, [x1, y, x1 + 2])
            spans.insert(31, [x1 + 2, y, x2])

        def dropped(areas, px):
            areas[self.idx["Poland"]][2].pop(10)

        def gap(areas, px):
            # a border pixel between Poland and Germany painted green
            for x1, y, x2 in areas[self.idx["Poland"]][2]:
                if px[y, x1 - 1] == A.BLACK and px[y, x1 - 2] == A.GREEN:
                    px[y, x1 - 1] = A.GREEN
                    return

        def andorra(areas, px):
            areas[self.idx["Andorra"]][2][0][0] += 1
            px[320, 145] = A.BLACK

        def swapped(areas, px):
            i, j = self.idx["Russia"], self.idx["Ukraine"]
            areas[i] = (areas[i][0], "C", areas[j][2])
            areas[j] = (areas[j][0], "C", self.areas[i][2])

        def leak(areas, px):
            # a black pixel between two seas, with the first sea's fill on
            # one side, painted blue
            owner = np.full(px.shape, -1)
            for i, (_, _, spans) in enumerate(areas):
                for x1, y, x2 in spans:
                    owner[y, x1:x2] = i
            biscay = self.idx["Bay of Biscay"]
            start = [P.pixel_of(*p) for p in S.SEEDS["Bay of Biscay"]]
            reached = A.flood(px != A.BLACK, start)
            ys, xs = np.nonzero(reached)
            for y, x in zip(ys.tolist(), xs.tolist()):
                for dx, dy in ((1, 0), (0, 1), (-1, 0), (0, -1)):
                    if (px[y + dy, x + dx] == A.BLACK
                            and owner[y + 2 * dy, x + 2 * dx] >=
                            len(self.edition.countries)
                            and owner[y + 2 * dy, x + 2 * dx] != biscay):
                        px[y + dy, x + dx] = A.BLUE
                        return
            self.fail("the Bay of Biscay touches no other sea")

        def frame(areas, px):
            px[0, 300] = A.OTHER_LAND

        def empty(areas, px):
            areas[self.idx["Malta"]] = ("Malta", "C", [])

        def named(areas, px):
            areas[0] = ("Andorra la Vella", "C", areas[0][2])

        cases = [
            (longer, A.SPANS), (split, A.SPANS), (dropped, A.COVERAGE),
            (gap, A.BORDERS), (andorra, A.SMALL), (swapped, A.PLACES_IN),
            (frame, A.PICTURE), (empty, A.AREAS), (named, A.AREAS),
            (leak, A.SEAS_APART),
        ]
        for spoil, rule in cases:
            areas, _, px = self.copies()
            spoil(areas, px)
            rules = {r for r, _ in self.faults(px, areas)}
            self.assertIn(rule, rules, spoil.__name__)

    def test_lake_faults_are_caught(self):
        def lake(lakes, name):
            return next(sp for n, sp in lakes if n == name)

        def in_russia(areas, lakes, px):
            # Ladoga's first span taken into Russia's spans as well
            areas[self.idx["Russia"]][2].append(list(lake(lakes, "Ladoga")[0]))

        def unlisted(areas, lakes, px):
            # Peipus's water left out of the lake list belongs to nothing
            lakes[:] = [(n, sp) for n, sp in lakes if n != "Peipus"]

        def green(areas, lakes, px):
            x1, y, x2 = lake(lakes, "Vanern")[0]
            px[y, x1] = A.GREEN

        def coastless(areas, lakes, px):
            # Onega's coast pixel before its first span painted blue
            x1, y, x2 = lake(lakes, "Onega")[0]
            lake(lakes, "Onega")[0][0] = x1 - 1
            px[y, x1 - 1] = A.BLUE

        cases = [(in_russia, A.SPANS), (unlisted, A.COVERAGE),
                 (unlisted, A.LAKES), (green, A.LAKES), (coastless, A.LAKES)]
        for spoil, rule in cases:
            areas, lakes, px = self.copies()
            spoil(areas, lakes, px)
            rules = {r for r, _ in self.faults(px, areas, lakes=lakes)}
            self.assertIn(rule, rules, spoil.__name__)

    def test_lakes_are_the_seas_colour_and_light_nothing(self):
        self.assertTrue(set(G.L.ON_MAP_REQUIRED) <= {n for n, _ in self.lakes})
        owner = np.full(self.pixels.shape, -1)
        for i, (_, _, spans) in enumerate(self.areas):
            for x1, y, x2 in spans:
                owner[y, x1:x2 + 1] = i      # the hit test takes x-end too
        for name, spans in self.lakes:
            for x1, y, x2 in spans:
                self.assertTrue((self.pixels[y, x1:x2] == A.BLUE).all(), name)
                self.assertTrue((owner[y, x1:x2] == -1).all(), name)

    def test_reserved_colours_are_refused(self):
        pal = list(self.palette)
        pal[A.OTHER_LAND] = (255, 0, 0)
        self.assertIn(A.PICTURE, {r for r, _ in self.faults(palette=pal)})

    def test_a_border_left_out_or_made_up_is_named(self):
        real = min(self.edition.borders, key=sorted)
        made_up = frozenset(("Portugal", "Sweden"))
        for borders, words in (
                (self.edition.borders - {real},
                 "%s and %s meet on the map" % tuple(sorted(real))),
                (self.edition.borders | {made_up},
                 "Portugal and Sweden do not meet on the map")):
            edition = copy.copy(self.edition)
            edition.borders = borders
            msgs = [m for r, m in self.faults(edition=edition)
                    if r == A.NEIGHBOURS]
            self.assertEqual(len(msgs), 1, msgs)
            self.assertIn(words, msgs[0])

    def erase_crossings(self, areas, px, country, other):
        """Blacken the pixels of country that face other across the
        border, splitting country's spans round them."""
        owner = np.full(px.shape, -1)
        for i, (_, _, spans) in enumerate(areas):
            for x1, y, x2 in spans:
                owner[y, x1:x2] = i
        a, b = self.idx[country], self.idx[other]
        hits = set()
        for x, y in np.argwhere(owner.T == a).tolist():
            for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
                if owner[y + dy, x + dx] == b and \
                        px[y + dy // 2, x + dx // 2] == A.BLACK:
                    hits.add((x, y))
        spans = areas[a][2]
        for x, y in sorted(hits):
            px[y, x] = A.BLACK
            for k, (x1, sy, x2) in enumerate(spans):
                if sy == y and x1 <= x < x2:
                    spans[k:k + 1] = [s for s in ([x1, y, x], [x + 1, y, x2])
                                      if s[0] < s[2]]
                    break
        return len(hits)

    def test_a_border_the_map_loses_is_found(self):
        areas, _, px = self.copies()
        self.assertGreater(self.erase_crossings(areas, px, "Portugal",
                                                "Spain"), 0)
        msgs = [m for r, m in self.faults(px, areas)]
        self.assertEqual(msgs, ["Portugal and Spain do not meet on the map"])


class CommittedMap2026Test(CommittedMapTest):
    """The same checks on the 2026 edition, and what is its own."""

    edition = E.E2026

    def test_today_s_states_and_waters(self):
        counts = {n: sum(x2 - x1 for x1, _, x2 in sp)
                  for n, _, sp in self.areas}
        for name in ("Serbia", "Montenegro", "Kosovo"):
            self.assertGreater(counts[name], 80, name)
        self.assertNotIn("Yugoslavia", counts)
        # the drained reservoir is land again; the others stay water
        lakes = {n for n, _ in self.lakes}
        self.assertNotIn("Kakhovka Reservoir", lakes)
        self.assertIn("Kremenchuk Reservoir", lakes)
        _, _, _, old = committed(E.E1993)
        self.assertIn("Kakhovka Reservoir", {n for n, _ in old})

    def test_croatia_keeps_its_border_with_montenegro(self):
        # Croatia's coast south of Dubrovnik is narrower than a pixel: its
        # pixels are drawn whole so that the 19 km border shows
        areas, _, px = self.copies()
        self.assertGreater(self.erase_crossings(areas, px, "Croatia",
                                                "Montenegro"), 0)
        msgs = [m for r, m in self.faults(px, areas)]
        self.assertEqual(msgs, ["Croatia and Montenegro do not meet on the "
                                "map"])


class PlacesTest(unittest.TestCase):
    def test_a_coastal_place_counts_for_the_one_country_beside_it(self):
        pixels = np.full((5, 7), A.BLUE, dtype=np.uint8)
        owner = np.full((5, 7), 40, dtype=np.int16)       # a sea
        pixels[:, :3], owner[:, :3] = A.GREEN, 1          # a country
        pixels[:, 3], owner[:, 3] = A.BLACK, -1           # its coast
        self.assertEqual(A.place_owner(pixels, owner, 3, 2, 30), 1)
        self.assertEqual(A.place_owner(pixels, owner, 2, 2, 30), 1)
        self.assertEqual(A.place_owner(pixels, owner, 5, 2, 30), 40)
        owner[:, 4:] = 2                                  # a border instead
        pixels[:, 4:] = A.GREEN
        self.assertEqual(A.place_owner(pixels, owner, 3, 2, 30), -1)
        self.assertEqual(A.place_owner(pixels, owner, 9, 2, 30), -1)


class EditionsTest(unittest.TestCase):
    def test_borders_of_1993_follow_from_today_s(self):
        self.assertEqual(len(E.E2026.borders), 85)
        self.assertEqual(len(E.E1993.borders), 78)
        yu = {c for p in E.E1993.borders if "Yugoslavia" in p for c in p}
        self.assertEqual(yu, {"Yugoslavia", "Albania", "Bosnia & Herzegovina",
                              "Bulgaria", "Croatia", "Hungary", "Macedonia",
                              "Romania"})
        for ed in (E.E1993, E.E2026):
            self.assertTrue(all(len(p) == 2 and p <= set(ed.countries)
                                for p in ed.borders), ed)

    def test_border_lines(self):
        self.assertEqual(E.parse_borders("A: B, C\nD: E,\n  F\n"),
                         {frozenset("AB"), frozenset("AC"), frozenset("DE"),
                          frozenset("DF")})

    def test_2026_keeps_1993_s_sources_under_today_s_names(self):
        src = E.E2026.map_sources
        self.assertEqual(src["Czechia"], ["Czechia"])
        self.assertEqual(src["North Macedonia"], ["Macedonia"])
        self.assertEqual(src["Kosovo"], ["Kosovo"])
        self.assertEqual(src["Denmark"], E.E1993.map_sources["Denmark"])
        self.assertEqual(sorted(src), sorted(E.E2026.countries))
        self.assertEqual(E.E2026.zoom_parts["Denmark"], ["Denmark"])


ATLAS = os.path.join(ROOT, G.ATLAS)


@unittest.skipUnless(HAVE_PYPROJ and os.path.isfile(ATLAS),
                     "needs pyproj and node_modules (make deps)")
class GeneratorRunTest(unittest.TestCase):
    def test_committed_files_are_what_the_generator_makes(self):
        with tempfile.TemporaryDirectory() as d:
            rc = G.main(["--root", d, "--atlas", ATLAS, "--quiet"])
            self.assertEqual(rc, 0)
            for rel in G.outputs(E.E1993) + G.outputs(E.E2026):
                with open(os.path.join(d, rel), "rb") as f:
                    fresh = f.read()
                with open(os.path.join(ROOT, rel), "rb") as f:
                    self.assertEqual(f.read(), fresh, rel)
            # the temporary folder is gone again
            self.assertEqual(os.listdir(os.path.join(d, "build", "geodata")),
                             [])

    def test_a_missing_cut_stops_the_run_and_writes_nothing(self):
        saved = dict(S.CUTS)
        del S.CUTS["Strait of Dover"]
        try:
            with tempfile.TemporaryDirectory() as d:
                err = io.StringIO()
                with contextlib.redirect_stderr(err):
                    rc = G.main(["--root", d, "--atlas", ATLAS, "--quiet"])
                self.assertEqual(rc, 1)
                self.assertRegex(err.getvalue(),
                                 "English Channel reaches the seeds of North Sea")
                for ed in E.EDITIONS.values():
                    for rel in G.outputs(ed):
                        self.assertFalse(os.path.exists(os.path.join(d, rel)))
        finally:
            S.CUTS.clear()
            S.CUTS.update(saved)

    def test_the_outline_file_s_borders_are_the_edition_s(self):
        topo = sources.load_topology(ATLAS)
        for ed in E.EDITIONS.values():
            self.assertEqual(sources.source_borders(topo, ed), ed.borders)
        edition = copy.copy(E.E2026)
        edition.borders = (E.E2026.borders - {frozenset(("Kosovo", "Serbia"))}
                           | {frozenset(("Monaco", "Italy"))})
        with self.assertRaisesRegex(G.GenerateError,
                                    "Kosovo and Serbia in the file only; "
                                    "Italy and Monaco in the edition only"):
            G.build(ATLAS, lambda m: None, edition=edition, topo=topo)


class GeneratorFilesTest(unittest.TestCase):
    def test_outlines_layout(self):
        text = G.outlines_json([("Andorra", "C", A.ANDORRA_SPANS),
                                ("Black Sea", "W", [[2, 3, 9]])])
        self.assertEqual(text, '{"areas":[\n'
                         '{"name":"Andorra","kind":"C","spans":'
                         '[[145,320,149],[146,321,148]]},\n'
                         '{"name":"Black Sea","kind":"W","spans":[[2,3,9]]}'
                         '\n]}\n')

    def run_check(self, root):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            rc = check.main(["--root", root])
        return rc, out.getvalue()

    def test_check_reports_unreadable_files(self):
        with tempfile.TemporaryDirectory() as d:
            rc, out = self.run_check(d)
            self.assertEqual(rc, 1)
            self.assertIn("background.bmp", out)
            self.assertIn("map check 1993: 0 passed, 11 failed", out)
            self.assertIn("map check 2026: 0 passed, 11 failed", out)

    def test_check_names_what_is_wrong_with_the_picture(self):
        small = bmp4.encode(np.zeros((4, 4), np.uint8), A.PALETTE)
        cases = [(b"BM" + bytes(100), "background.bmp: header is not"),
                 (small[:-1], "background.bmp: file size"),
                 (small, "background.bmp is 4x4 with 16 colours")]
        for data, want in cases:
            with tempfile.TemporaryDirectory() as d:
                bmp = G.out_bmp(E.E1993)
                os.makedirs(os.path.join(d, os.path.dirname(bmp)))
                with open(os.path.join(d, bmp), "wb") as f:
                    f.write(data)
                rc, out = self.run_check(d)
                self.assertEqual(rc, 1, want)
                self.assertIn(want, out)
                self.assertIn("not checked: the files cannot be read", out)


if __name__ == "__main__":
    unittest.main()
