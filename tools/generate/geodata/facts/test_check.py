"""The checks find the faults they are there for, and report rather than
crash on broken files."""

import contextlib
import copy
import io
import json
import os
import re
import shutil
import struct
import tempfile
import unittest

import editions
from facts import check, placement, records, table, textwidth
from zoom import packed


class Table:
    """An edition's committed table, whole and with one country's fields
    changed, and what the checks say of it."""

    ed = editions.E1993

    @classmethod
    def setUpClass(cls):
        cls.rows = table.load_countries(cls.ed.countries_tsv)

    def mutated(self, country, **fields):
        rows = copy.deepcopy(self.rows)
        for r in rows:
            if r["name"] == country:
                r.update(fields)
        return check.check_table(rows, self.ed)

    def assertAllFound(self, cases):
        for country, fields, words in cases:
            problems = self.mutated(country, **fields)
            self.assertTrue(any(words in p for p in problems),
                            (country, fields, problems))

    def test_committed_table_passes(self):
        self.assertEqual(check.check_table(self.rows, self.ed), [])


class TableChecks(Table, unittest.TestCase):
    def test_faults_are_found(self):
        cases = [
            ("Belarus", {"money": "Belarusian ruble"}, "expected 'Ruble'"),
            ("Monaco", {"area": "0.8"}, "area"),
            ("Malta", {"largest": "Valletta"}, "largest city"),
            ("Austria", {"largest": "Graz"}, "largest city"),
            ("Spain", {"languages": "Spanish, Catalan, Galician, Basque"},
             "longer than 30"),
            # languages of one standing: all of them or none
            ("Spain", {"languages": "Spanish, Catalan, Basque"},
             "name Catalan, Basque but not Galician, of the same standing"),
            ("Greece", {"money": "Drachma of the Hellenic Republic"},
             "px wide"),
            ("Poland", {"others": ["\u0141\u00f3d\u017a"]}, "ASCII"),
            ("Albania", {"others": ["Vlore", "Korce", "Shkoder", "Elbasan"]},
             "Albania: cities"),
            # a unit that names its country gives the answer away
            ("Finland", {"money": "Finnish markka"}, "names a nation (Finn)"),
            ("Switzerland", {"money": "Swiss franc"}, "names a nation"),
            # the info panel writes languages on two lines at most, the
            # other texts on one
            ("Luxembourg", {"languages": "Mmmmmmmmm, Mmmmmmmmm, Mmmmmmm"},
             "more than 2 lines of 194 px"),
            ("Belgium", {"languages": "Wwwwwwwwwwwwwwwwwwwwwwwwwwwww"},
             "more than 2 lines of 194 px"),
            ("Romania", {"money": "Mmmmmmmmmmmmmmmmmm"},
             "more than 1 line of 194 px"),
            # a choice box holds the text on one line, left of the picture
            ("Latvia", {"languages": "Mmmmmmmmmmmmmmm, Mmmmmmmmmmmm"},
             "its choice box reaches the picture"),
        ]
        self.assertAllFound(cases)

    def test_units_and_languages_as_the_panel_writes_them(self):
        by = {r["name"]: r for r in self.rows}
        self.assertEqual(check.panel_lines(by["Luxembourg"]["languages"]),
                         ["Luxembourgish, French", "German"])
        self.assertEqual(check.panel_lines(by["Andorra"]["money"]),
                         ["Spanish peseta, French franc"])
        units = check.texts_per_unit(self.rows)
        self.assertEqual(units["Franc"], ["Belgium", "France", "Liechtenstein",
                                          "Luxembourg", "Monaco",
                                          "Switzerland"])
        self.assertEqual(len(units["Ruble"]), 7)
        self.assertEqual(units["Deutsche Mark"], ["Germany"])

    def test_too_few_wrong_choices(self):
        rows = copy.deepcopy(self.rows)
        for i, r in enumerate(rows):
            r["languages"] = "Lang %d" % (i % 5)
        problems = check.check_table(rows)
        self.assertTrue(any("wrong languages choices" in p for p in problems))
        self.assertGreaterEqual(check.wrong_choice_counts(self.rows)["money"],
                                check.MIN_WRONG_CHOICES)

    def test_a_text_true_of_the_country_is_no_wrong_choice(self):
        # as the fact questions judge: "Russian" is true of Belarus, and
        # so is Belarus's own text
        by = {r["name"]: r for r in self.rows}
        wrong = check.wrong_choices(self.rows, by["Belarus"], "languages")
        self.assertNotIn("Russian", wrong)
        self.assertNotIn("Belarusian, Russian", wrong)
        self.assertIn("Lithuanian, Russian, Polish", wrong)
        self.assertFalse(check.true_of("Catalan, French, Spanish",
                                       "Spanish, Catalan, Basque"))


class Table2026Checks(Table, unittest.TestCase):
    """Today's facts: names, units, capitals and areas as the sources give
    them."""

    ed = editions.E2026

    def test_faults_are_found(self):
        cases = [
            # Bulgaria joined the euro area on 1 January 2026
            ("Bulgaria", {"money": "Lev"},
             "'Euro' is the monetary unit of Andorra, Austria, Belgium, "
             "Croatia"),
            ("Ukraine", {"money": "Ruble"}, "'Ruble' is the monetary unit"),
            ("Serbia", {"money": "Denar"}, "'Denar' is shared by North "
             "Macedonia, Serbia"),
            ("Serbia", {"money": "Serbian dinar"}, "names a nation (Serb)"),
            ("Kosovo", {"area": "4,200"},
             "area '4,200', but 10887.0 km2 are 4,203 square miles"),
            ("Monaco", {"area": "0.7"}, "2.08 km2 are 0.8 square miles"),
            ("Malta", {"source": "euro since 2008"}, "names no area in km2"),
            ("Kosovo", {"capital": "Prizren", "others": ["Ferizaj"]},
             "capital 'Prizren', the map places 'Pristina'"),
            ("Liechtenstein", {"largest": "Vaduz"},
             "largest city 'Vaduz', expected 'Schaan'"),
            # the most populous municipality, not the capital region
            ("Belgium", {"largest": "Brussels", "others": [
                "Antwerp", "Ghent", "Charleroi", "Liege"]},
             "largest city 'Brussels', expected 'Antwerp'"),
            ("Spain", {"languages": "Spanish, Galician"},
             "name Galician but not Catalan, Basque"),
            # 1993's Andorra is the program's own and passes unmeasured;
            # today's is measured like every other
            ("Andorra", {"money": "Mmmmmmmmmmmmmmmmmm"},
             "more than 1 line of 194 px"),
        ]
        self.assertAllFound(cases)

    def test_areas_from_square_kilometres(self):
        for km2, text in ((468, "181"), (17098242, "6,601,668"),
                          (2.08, "0.8"), (160, "62"), (25.0, "9.7")):
            self.assertEqual(check.square_miles(km2), text, km2)
        self.assertEqual(check.source_km2("metropolitan area 551,500 km2"),
                         551500)
        self.assertIsNone(check.source_km2("no area here"))

    def test_every_question_has_five_distinct_choices(self):
        counts = check.wrong_choice_counts(self.rows)
        self.assertEqual(counts, {"languages": 35, "money": 14})
        units = check.texts_per_unit(self.rows)
        self.assertEqual(len(units), 15)
        self.assertEqual(len(units["Euro"]), 25)


class Labels(unittest.TestCase):
    """The labels as the details view draws them, on a small picture: each
    fault the checks must find."""

    def picture(self):
        return [[packed.GREEN] * 300 for _ in range(200)]

    def problems(self, img, cities):
        return check.check_labels("Land", img, len(img[0]), len(img), cities)

    def test_a_clear_label_passes(self):
        self.assertEqual(self.problems(self.picture(),
                                       [("Oslo", 100, 100, "l", 3)]), [])

    def test_faults_are_found(self):
        shore = self.picture()
        box = placement.label_box(100, 100, "l", placement.measured("Oslo"))
        for c in range(box[0], box[2]):             # along the top frame
            shore[box[1] - 2][c] = packed.BLACK
        cases = [
            (self.picture(), [("Oslo", 100, 100, "l", 3),
                              ("Bergen", box[2] + 4, 100, "l", 0)],
             "the mark of Bergen stands by the label of Oslo"),
            (self.picture(), [("Oslo", 100, 100, "l", 3),
                              ("Bergen", 100, 120, "l", 0)],
             "the labels of Oslo and Bergen touch"),
            (shore, [("Oslo", 100, 100, "l", 3)],
             "an outline runs along the label of Oslo"),
            (self.picture(), [("Oslo", 270, 100, "l", 3)],
             "Oslo's label leaves the picture"),
            (self.picture(), [("Oslo", 100, 100, "x", 3)],
             "Oslo has side 'x'"),
            # the records' labels stand beside their dots
            (self.picture(), [("Oslo", 100, 100, "a", 3)],
             "Oslo has side 'a'"),
        ]
        for img, cities, words in cases:
            problems = self.problems(img, cities)
            self.assertTrue(any(words in p for p in problems),
                            (words, problems))

    def test_a_mark_near_a_label_above_its_dot_reads_as_its_own(self):
        # another city's mark a few pixels off a corner of a label: beside
        # a label on the dot's rows it is plainly not the label's dot; by a
        # label above or below a dot, which may stand under any part of it,
        # it might be
        size = placement.measured("Oslo")
        for side, found in (("l", False), ("a", True), ("b-3", True)):
            box = placement.label_box(100, 100, side, size)
            # Bergen's mark three columns right of the box and three rows
            # above it
            bergen = (box[2] + 4, box[1] - 4 - 16)
            problems = check.check_labels(
                "Land", self.picture(), 300, 200,
                [("Oslo", 100, 100, side, 3), ("Bergen",) + bergen + ("l", 0)],
                placement.SIDES)
            self.assertEqual("Land: the mark of Bergen stands by the label "
                             "of Oslo" in problems, found, (side, problems))

    def test_a_name_touching_its_box_is_found(self):
        # the box the details view drew before it kept a margin round the
        # ink: the T of Thessaloniki stood against the frame, the accent of
        # the R of Rome's Czech name on it
        saved = placement.measured
        placement.measured = lambda text: placement.Label(
            *textwidth.extent(text), 0, 0, 0, 0)
        try:
            problems = self.problems(self.picture(),
                                     [("Thessaloniki", 40, 100, "l", 3),
                                      ("\u0158\u00edm", 40, 150, "l", 0)])
        finally:
            placement.measured = saved
        self.assertIn("Land: the name Thessaloniki touches its box", problems)
        self.assertIn("Land: the name \u0158\u00edm touches its box",
                      problems)

    def test_a_label_on_the_frame_of_a_wide_picture_is_found(self):
        # a 400-pixel picture reaches the view's frame; a label may end in
        # its column 394, not 396
        img = [[packed.GREEN] * 400 for _ in range(200)]
        w, _ = textwidth.extent("Kiev")
        for x, found in ((394 - (w + 19), False), (396 - (w + 19), True)):
            problems = check.check_labels("Land", img, 400, 200,
                                          [("Kiev", x, 100, "l", 3)])
            self.assertEqual(any("runs into the frame" in p
                                 for p in problems), found, problems)


class Copies:
    """A copy of an edition's committed resources to break, and the checks'
    answer on it."""

    ed = editions.E1993

    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.geo = os.path.join(self.tmp, "geo")
        self.committed, self.outlines, self.picture_lakes = \
            check.paths(self.ed)
        shutil.copytree(self.committed, self.geo)
        self.lakes = os.path.join(self.tmp, "picture_lakes.json")
        shutil.copy(self.picture_lakes, self.lakes)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def problems(self):
        return check.check_all(self.geo, self.outlines, self.lakes, self.ed)

    def rewrite_lakes(self, fn):
        doc = {"pictures": [[pic, [[n, s] for n, s in sorted(lakes.items())]]
                            for pic, lakes in fn(check.load_picture_lakes(
                                self.picture_lakes)).items()]}
        with open(self.lakes, "w") as f:
            json.dump(doc, f)

    def rewrite_facts(self, name, fn):
        path = os.path.join(self.geo, name)
        with open(path, "rb") as f:
            data = f.read()
        n = struct.unpack("<H", data[:2])[0]
        text = fn(data[2:n].decode("ascii"))
        with open(path, "wb") as f:
            f.write(records.resource([text]))

    def assertFound(self, words):
        problems = self.problems()
        self.assertTrue(any(words in p for p in problems), problems)

    def test_committed_resources_pass(self):
        self.assertEqual(self.problems(), [])

    def test_missing_facts(self):
        os.remove(os.path.join(self.geo, "FACTS2.bin"))
        self.assertFound("FACTS2.bin")


class ResourceChecks(Copies, unittest.TestCase):
    """Each case breaks a copy of the committed 1993 resources in one way."""

    def test_andorra_changed(self):
        self.rewrite_facts("FACTS1.bin", lambda t: t.replace(
            "Vella171 161 l", "Vella172 161 l", 1))
        self.assertFound("Andorra's record")

    def test_city_off_green(self):
        # Tirane's anchor moved far to the left, into the grey
        self.rewrite_facts("FACTS1.bin", lambda t: re.sub(
            r"\.7\.Tirane\d+ (\d+) ([lr])", r".7.Tirane2 \1 l", t))
        self.assertFound("Tirane's dot centre")

    def test_cities_crowded_or_hard_to_tell_apart(self):
        # Graz moved next to Vienna, whose name is written to its left
        cases = [((3, 4), "the marks of Vienna and Graz overlap"),
                 ((-30, 0), "the mark of Graz stands by the label of Vienna")]
        for (dx, dy), words in cases:
            def crowd(t):
                x, y, l = re.search(r"\.7\.Vienna(\d+) (\d+) ([lr])",
                                    t).groups()
                self.assertEqual(l, "r")
                return re.sub(r"\.5\.Graz\d+ \d+ ([lr])",
                              r".5.Graz%d %d \1" % (int(x) + dx, int(y) + dy),
                              t)
            shutil.rmtree(self.geo)
            shutil.copytree(self.committed, self.geo)
            self.rewrite_facts("FACTS1.bin", crowd)
            self.assertFound(words)

    def test_lakes_of_the_pictures(self):
        with open(os.path.join(self.geo, "zoom", "BITMAP_RUSSIA.pic"),
                  "rb") as f:
            russia_width = packed.parse_header(f.read())[0]

        def without_saimaa(lakes):
            del lakes["BITMAP_FINLND"]["Saimaa"]
            return lakes

        def ladoga_on_land(lakes):
            # Ladoga's first row of water taken across the whole picture
            spans = lakes["BITMAP_RUSSIA"]["Ladoga"]
            x1, row, x2 = spans[0]
            spans[0] = (0, row, russia_width)
            return lakes

        def speck(lakes):
            x1, row, _ = lakes["BITMAP_SWEDEN"]["Vattern"][0]
            lakes["BITMAP_SWEDEN"]["Vattern"] = [(x1, row, x1 + 1)]
            return lakes

        cases = [(without_saimaa, "BITMAP_FINLND shows no lake Saimaa"),
                 (ladoga_on_land, "lake Ladoga is not light grey"),
                 (speck, "lake Vattern has 1 pixels")]
        for spoil, words in cases:
            shutil.copy(self.picture_lakes, self.lakes)
            self.rewrite_lakes(spoil)
            self.assertFound(words)
        os.remove(self.lakes)
        self.assertFound("picture_lakes.json")

    def test_truncated_picture(self):
        path = os.path.join(self.geo, "zoom", "BITMAP_SPAIN.pic")
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(data[:400])
        self.assertFound("BITMAP_SPAIN")

    def test_padding_counted_as_data(self):
        # one zero byte more in the header's length: four black pixels past
        # the end of the top row
        path = os.path.join(self.geo, "zoom", "BITMAP_MONACO.pic")
        with open(path, "rb") as f:
            data = bytearray(f.read())
        total = int(data[6:10])
        data[6:10] = b"%04d" % (total + 1)
        with open(path, "wb") as f:
            f.write(bytes(data))
        self.assertFound("BITMAP_MONACO")

    def test_vectors(self):
        self.assertEqual(check.check_vectors(), [])

    def test_an_edition_that_is_none_is_named(self):
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            self.assertEqual(check.main(["1999"]), 2)
        self.assertIn("no edition '1999' (known: 1993, 2026)", err.getvalue())


class Resource2026Checks(Copies, unittest.TestCase):
    """The 2026 set: the same kinds of fault, where its own names are."""

    ed = editions.E2026

    def test_faults_are_found(self):
        def moved(t):
            # Pristina's anchor far to the left, into the grey
            return re.sub(r"\.9\.Pristina\d+ (\d+) l", r".9.Pristina2 \1 l",
                          t)

        def wrong_facts(t):
            return t.replace("5Dinar", "5Denar", 1)

        cases = [("FACTS1.bin", moved, "Pristina's dot centre"),
                 ("FACTS2.bin", wrong_facts,
                  "Serbia: record facts differ from countries_2026.tsv")]
        for name, spoil, words in cases:
            shutil.rmtree(self.geo)
            shutil.copytree(self.committed, self.geo)
            self.rewrite_facts(name, spoil)
            self.assertFound(words)

    def test_pictures_and_lakes_of_the_edition(self):
        os.remove(os.path.join(self.geo, "zoom", "BITMAP_KOSOVO_2026.pic"))
        self.assertFound("zoom/ does not hold exactly the 44 pictures")
        self.rewrite_lakes(lambda lakes: {
            p: ls for p, ls in lakes.items() if p != "BITMAP_SWEDEN_2026"})
        self.assertFound("BITMAP_SWEDEN_2026 shows no lake Vanern")

    def test_the_drained_reservoir_is_land_again(self):
        # both of the source's polygons of the Kakhovka Reservoir are gone
        # from Ukraine's picture of 2026; 1993's cuts them out
        def lakes(ed, pic):
            return set(check.load_picture_lakes(check.paths(ed)[2])[pic])
        old = lakes(editions.E1993, "BITMAP_UKRAIN")
        new = lakes(self.ed, "BITMAP_UKRAIN_2026")
        self.assertEqual(old - new, {"Kakhovka Reservoir",
                                     "lake at 33.61 E 46.92 N"})
        self.assertEqual(new - old, set())


if __name__ == "__main__":
    unittest.main()
