"""Every language's city labels are placed as the English ones are, a line
written only where a language places a city otherwise than its record, and
the committed label files are what the catalogues' names make."""

import os
import shutil
import tempfile
import unittest

import editions
from facts import labels

try:
    import freetype  # noqa: F401
    HAVE_FONT = True
except ImportError:
    HAVE_FONT = False


@unittest.skipUnless(HAVE_FONT, "python3-freetype missing")
class Labels(unittest.TestCase):
    ed = editions.E1993

    @classmethod
    def setUpClass(cls):
        cls.pictures = labels.edition_pictures(cls.ed)
        cls.places = labels.load_places(os.path.join(labels.REPO,
                                                     cls.ed.city_places))
        cls.austria = [p for p in cls.pictures if p.name == "Austria"]

    def lines(self, names, pictures=None):
        """(lines, problems) of the language xx with these names."""
        return labels.lines_of(pictures or self.austria, self.places,
                               [("xx", names)])[:2]

    def test_names_that_fit_keep_the_records_placement(self):
        for names in ({}, {"Vienna": "Wien", "Graz": "Graz"}):
            self.assertEqual(self.lines(names), ([], []), names)

    def test_a_longer_name_moves_what_it_must_and_passes_the_checks(self):
        long_name = "Linz an der Donau"
        lines, problems = self.lines({"Linz": long_name})
        self.assertEqual(problems, [])
        self.assertTrue(lines)
        changed = {line.split("\t")[2] for line in lines}
        # only what the longer label needs leaves its spot
        self.assertLess(len(changed), 5, lines)
        path = self.write(lines)
        faults = labels.check_file(path, self.austria, self.places,
                                   [("xx", {"Linz": long_name})])
        self.assertEqual(faults, [])

    def test_a_name_no_picture_can_hold_is_named_with_its_picture(self):
        cases = [
            # a name too long for any spot
            ({"Graz": "Graz" * 40}, "the label of " + "Graz" * 40 + " within"),
            # names that each fit but not together: in the narrow picture
            # of the United Kingdom, Glasgow's longer name leaves no room
            # beside, above or below the two dots for Edinburgh's
            ({"Glasgow": "Glasch\u00fa na hAlban"},
             "the labels of Glasch\u00fa na hAlban and Edinburgh together"),
        ]
        uk = [p for p in self.pictures if p.name == "United Kingdom"]
        for names, words in cases:
            with self.subTest(names=names):
                pictures = uk if "Glasgow" in names else self.austria
                lines, problems, crowded = labels.lines_of(
                    pictures, self.places, [("xx", names)])
                self.assertEqual(lines, [])
                self.assertEqual(len(problems), 1, problems)
                self.assertEqual(crowded, {("xx", pictures[0].picture)})
                self.assertIn("xx: %s (%s): no room for %s" % (
                    pictures[0].name, pictures[0].picture, words),
                    problems[0])
                self.assertIn("po/xx.po", problems[0])

    def test_the_rest_is_written_where_a_picture_has_no_room(self):
        both = [p for p in self.pictures
                if p.name in ("United Kingdom", "Austria")]
        names = {"Glasgow": "Glasch\u00fa na hAlban",
                 "Linz": "Linz an der Donau"}
        lines, problems, crowded = labels.lines_of(both, self.places,
                                                   [("xx", names)])
        self.assertEqual(len(problems), 1, problems)
        self.assertTrue(lines)
        self.assertTrue(all("BITMAP_AUSTRIA" in line for line in lines), lines)
        path = self.write(lines)
        self.assertEqual(labels.check_file(path, both, self.places,
                                           [("xx", names)], crowded), [])

    def test_a_name_with_no_room_beside_its_dot_stands_above_or_below(self):
        # Barcelona's longer name reaches the frame right of its dot and
        # Zaragoza's dot left of it; Edinburgh's Irish name, beside its dot,
        # would leave the narrow picture of the United Kingdom on the right
        # or meet Glasgow's label on the left. Four times as long it finds
        # no room at all.
        cases = [("Spain", {"Barcelona": "Barcelona de Catalunya"}),
                 ("United Kingdom", {"Edinburgh": "D\u00fan \u00c9ideann"})]
        for country, names in cases:
            with self.subTest(country=country):
                pictures = [p for p in self.pictures if p.name == country]
                self.assertTrue(pictures[0].problems(pictures[0].shown(names)))
                lines, problems = self.lines(names, pictures)
                self.assertEqual(problems, [])
                city = next(iter(names))
                [mine] = [line.split("\t") for line in lines
                          if line.split("\t")[2] == city]
                self.assertIn(mine[5][0], "ab", mine)
                path = self.write(lines)
                self.assertEqual(labels.check_file(
                    path, pictures, self.places, [("xx", names)]), [])
        uk = [p for p in self.pictures if p.name == "United Kingdom"]
        names = {"Edinburgh": "D\u00fan \u00c9ideann" * 4}
        self.assertIn("no room for the label of",
                      self.lines(names, uk)[1][0])

    def test_letters_beyond_the_text_keep_a_pixel_of_white_in_their_box(self):
        # the accent over the R of Rome's Czech name reaches above its text
        italy = [p for p in self.pictures if p.name == "Italy"]
        names = {"Rome": "\u0158\u00edm"}
        self.assertEqual(self.lines(names, italy), ([], []))
        path = self.write([])
        self.assertEqual(labels.check_file(path, italy, self.places,
                                           [("xx", names)]), [])

    def test_a_file_that_places_wrongly_is_found(self):
        cases = [
            ("xx\tBITMAP_AUSTRIA\tVienna\t344\t59\tl", "Vienna's label"),
            ("xx\tBITMAP_AUSTRIA\tParis\t10\t10\tl", "does not have"),
            ("zz\tBITMAP_AUSTRIA\tGraz\t300\t145\tl", "does not have"),
            ("xx\tBITMAP_AUSTRIA\tGraz\t300\t145\tl+2", "not a label line"),
            ("xx\tBITMAP_AUSTRIA\tGraz\t300\t145\ta2", "not a label line"),
            ("xx\tBITMAP_AUSTRIA\tLinz\t241\t54\tb",
             "the labels of Linz and Salzburg touch"),
            ("xx\tBITMAP_AUSTRIA\tGraz\t20\t20\tl", "more than 4 pixels"),
            ("xx\tBITMAP_AUSTRIA\tGraz\t300", "not a label line"),
        ]
        for line, words in cases:
            with self.subTest(line=line):
                path = self.write([line])
                faults = labels.check_file(path, self.austria, self.places,
                                           [("xx", {})])
                self.assertTrue(any(words in f for f in faults), faults)

    def test_committed_files_are_what_the_catalogues_make(self):
        languages = labels.city_names()
        for ed in editions.EDITIONS.values():
            self.assertEqual(labels.run(ed, languages, write=False), [],
                             ed.name)

    def write(self, lines):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "labels.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(labels.text_of(lines))
        return path


if __name__ == "__main__":
    unittest.main()
