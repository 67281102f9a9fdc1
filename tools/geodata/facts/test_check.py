"""The checks find the faults they are there for, and report rather than
crash on broken files."""

import copy
import json
import os
import re
import shutil
import struct
import tempfile
import unittest

from facts import check, records, table


class TableChecks(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rows = table.load_countries()

    def mutated(self, country, **fields):
        rows = copy.deepcopy(self.rows)
        for r in rows:
            if r["name"] == country:
                r.update(fields)
        return check.check_table(rows)

    def test_committed_table_passes(self):
        self.assertEqual(check.check_table(self.rows), [])

    def test_faults_are_found(self):
        cases = [
            ("Belarus", {"money": "Belarusian ruble"}, "expected 'Ruble'"),
            ("Monaco", {"area": "0.8"}, "area"),
            ("Malta", {"largest": "Valletta"}, "largest city"),
            ("Austria", {"largest": "Graz"}, "largest city"),
            ("Spain", {"languages": "Spanish, Catalan, Galician, Basque"},
             "longer than 30"),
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
        for country, fields, words in cases:
            problems = self.mutated(country, **fields)
            self.assertTrue(any(words in p for p in problems),
                            (country, fields, problems))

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


class ResourceChecks(unittest.TestCase):
    """Each case breaks a copy of the committed resources in one way."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.geo = os.path.join(self.tmp, "geo")
        shutil.copytree(check.GEO_DIR, self.geo)
        self.lakes = os.path.join(self.tmp, "picture_lakes.json")
        shutil.copy(check.PICTURE_LAKES, self.lakes)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def problems(self):
        return check.check_all(self.geo, check.OUTLINES, self.lakes)

    def rewrite_lakes(self, fn):
        doc = {"pictures": [[pic, [[n, s] for n, s in sorted(lakes.items())]]
                            for pic, lakes in fn(check.load_picture_lakes(
                                check.PICTURE_LAKES)).items()]}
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

    def test_andorra_changed(self):
        self.rewrite_facts("FACTS1.bin", lambda t: t.replace(
            "Vella171 161 l", "Vella172 161 l", 1))
        self.assertFound("Andorra's record")

    def test_city_off_green(self):
        # Tirane's anchor moved far to the left, into the grey
        self.rewrite_facts("FACTS1.bin", lambda t: re.sub(
            r"\.7\.Tirane\d+ (\d+) l", r".7.Tirane2 \1 l", t))
        self.assertFound("Tirane's dot centre")

    def test_cities_on_top_of_each_other(self):
        # Graz moved next to Vienna, whose name is written to its left
        cases = [((3, 4), "the marks of Graz and Vienna touch"),
                 ((-30, 0), "the label of Vienna hides the mark of Graz")]
        for (dx, dy), words in cases:
            def crowd(t):
                x, y, l = re.search(r"\.7\.Vienna(\d+) (\d+) ([lr])",
                                    t).groups()
                self.assertEqual(l, "r")
                return re.sub(r"\.5\.Graz\d+ \d+ ([lr])",
                              r".5.Graz%d %d \1" % (int(x) + dx, int(y) + dy),
                              t)
            shutil.rmtree(self.geo)
            shutil.copytree(check.GEO_DIR, self.geo)
            self.rewrite_facts("FACTS1.bin", crowd)
            self.assertFound(words)

    def test_lakes_of_the_pictures(self):
        def without_saimaa(lakes):
            del lakes["BITMAP_FINLND"]["Saimaa"]
            return lakes

        def ladoga_on_land(lakes):
            # Ladoga's first row of water taken across the whole picture
            spans = lakes["BITMAP_RUSSIA"]["Ladoga"]
            x1, row, x2 = spans[0]
            spans[0] = (0, row, 310)
            return lakes

        def speck(lakes):
            x1, row, _ = lakes["BITMAP_SWEDEN"]["Vattern"][0]
            lakes["BITMAP_SWEDEN"]["Vattern"] = [(x1, row, x1 + 1)]
            return lakes

        cases = [(without_saimaa, "BITMAP_FINLND shows no lake Saimaa"),
                 (ladoga_on_land, "lake Ladoga is not light grey"),
                 (speck, "lake Vattern has 1 pixels")]
        for spoil, words in cases:
            shutil.copy(check.PICTURE_LAKES, self.lakes)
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


if __name__ == "__main__":
    unittest.main()
