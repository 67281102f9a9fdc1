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
        return labels.lines_of(pictures or self.austria, self.places,
                               [("xx", names)])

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
        faults, _ = labels.check_file(path, self.austria, self.places,
                                      [("xx", {"Linz": long_name})])
        self.assertEqual(faults, [])

    def test_a_name_no_picture_can_hold_is_named(self):
        lines, problems = self.lines({"Graz": "Graz" * 40})
        self.assertEqual(lines, [])
        self.assertEqual(len(problems), 1)
        self.assertIn("xx: BITMAP_AUSTRIA", problems[0])

    def test_letters_beyond_the_box_are_noted_not_refused(self):
        italy = [p for p in self.pictures if p.name == "Italy"]
        lines, problems = self.lines({"Rome": "\u0158\u00edm"}, italy)
        self.assertEqual((lines, problems), ([], []))
        path = self.write([])
        faults, notes = labels.check_file(path, italy, self.places,
                                          [("xx", {"Rome": "\u0158\u00edm"})])
        self.assertEqual(faults, [])
        self.assertEqual(len(notes), 1)
        self.assertIn(labels.BOX_FAULT, notes[0])

    def test_a_file_that_places_wrongly_is_found(self):
        cases = [
            ("xx\tBITMAP_AUSTRIA\tVienna\t344\t59\tl", "Vienna's label"),
            ("xx\tBITMAP_AUSTRIA\tParis\t10\t10\tl", "does not have"),
            ("zz\tBITMAP_AUSTRIA\tGraz\t300\t145\tl", "does not have"),
            ("xx\tBITMAP_AUSTRIA\tGraz\t20\t20\tl", "more than 4 pixels"),
            ("xx\tBITMAP_AUSTRIA\tGraz\t300", "not a label line"),
        ]
        for line, words in cases:
            with self.subTest(line=line):
                path = self.write([line])
                faults, _ = labels.check_file(path, self.austria, self.places,
                                              [("xx", {})])
                self.assertTrue(any(words in f for f in faults), faults)

    def test_committed_files_are_what_the_catalogues_make(self):
        languages = labels.city_names()
        for ed in editions.EDITIONS.values():
            faults, _ = labels.run(ed, languages, write=False)
            self.assertEqual(faults, [], ed.name)

    def write(self, lines):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "labels.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(labels.text_of(lines))
        return path


if __name__ == "__main__":
    unittest.main()
