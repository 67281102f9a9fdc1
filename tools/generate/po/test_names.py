"""The names generator writes only the entries that are its own, takes each name from the
source the table names for it, and the committed catalogues are what it makes of them.

The cases that read the reference data are skipped where the CLDR packages (npm ci in
tools/generate/po) or Debian's iso-codes are missing."""

import os
import unittest

import names

ENTRY = """{comments}#. A note.
#: resources/geo/FACTS1.bin
{flags}msgctxt "{context}"
msgid "{msgid}"
msgstr "{msgstr}"
"""


def catalogue(*entries):
    header = 'msgid ""\nmsgstr ""\n"Language: de\\n"\n'
    return "\n".join([header] + list(entries))


def entry(context, msgid, msgstr="", comments="", flags=""):
    return ENTRY.format(comments=comments, flags=flags, context=context, msgid=msgid,
                        msgstr=msgstr)


class Writing(unittest.TestCase):
    NAME = ("Österreich", "CLDR 48.2.0, cldr-localenames-full de territories AT")

    def written(self, text, found=NAME):
        key = ("country", "Austria")
        return names.apply_names(text, {key: found} if found else {})

    def test_which_entries_are_written(self):
        own = "# names: CLDR 47.0.0, cldr-localenames-full de territories AT\n"
        cases = [
            # (entry as it stands, the name the data holds, the entry afterwards)
            ("an empty entry gets the name and its source",
             entry("country", "Austria"), self.NAME,
             entry("country", "Austria", "Österreich",
                   "# names: " + self.NAME[1] + "\n")),
            ("a translator's name stays",
             entry("country", "Austria", "Ostmark"), self.NAME,
             entry("country", "Austria", "Ostmark")),
            ("a translator's comment stays above the source",
             entry("country", "Austria", "", "# a note of mine\n"), self.NAME,
             entry("country", "Austria", "Österreich",
                   "# a note of mine\n# names: " + self.NAME[1] + "\n")),
            ("an own entry is made afresh",
             entry("country", "Austria", "Osterreich", own), self.NAME,
             entry("country", "Austria", "Österreich",
                   "# names: " + self.NAME[1] + "\n")),
            ("an own entry the data no longer holds is emptied",
             entry("country", "Austria", "Osterreich", own), None,
             entry("country", "Austria")),
            ("a fuzzy own entry is made afresh, its previous text gone",
             entry("country", "Austria", "Osterreich", own,
                   "#, fuzzy, no-c-format\n#| msgid \"Austri\"\n"), self.NAME,
             entry("country", "Austria", "Österreich", "# names: " + self.NAME[1] + "\n",
                   "#, no-c-format\n")),
            ("a translator's fuzzy suggestion stays",
             entry("country", "Austria", "Östreich", flags="#, fuzzy\n"), self.NAME,
             entry("country", "Austria", "Östreich", flags="#, fuzzy\n")),
            ("an entry the data holds nothing for stays",
             entry("country", "Austria"), None, entry("country", "Austria")),
        ]
        for what, before, found, after in cases:
            with self.subTest(what):
                text, _ = self.written(catalogue(before), found)
                self.assertEqual(text, catalogue(after))

    def test_a_second_run_changes_nothing(self):
        text = catalogue(entry("country", "Austria"), entry("city", "Graz"),
                         "#~ msgctxt \"country\"\n#~ msgid \"Prussia\"\n#~ msgstr \"Preußen\"\n")
        once, changed = self.written(text)
        self.assertEqual(changed, [("country", "Austria")])
        self.assertEqual(self.written(once), (once, []))
        self.assertIn('#~ msgstr "Preußen"', once)

    def test_quotes_and_continued_lines_are_read_and_written(self):
        text = catalogue('msgctxt "country"\nmsgid ""\n"Aus"\n"tria"\nmsgstr ""\n')
        out, changed = self.written(text, ('Öster "reich"', "a source"))
        self.assertEqual(changed, [("country", "Austria")])
        self.assertIn('msgstr "Öster \\"reich\\""', out)

    def test_an_unreadable_catalogue_is_reported(self):
        with self.assertRaises(names.CatalogueError):
            names.apply_names(catalogue("msgctxt \"country\"\nmsgid \"Austria\"\nmsgtsr \"\"\n"),
                              {})


class Table(unittest.TestCase):
    def test_every_country_language_and_unit_has_a_code(self):
        rows = names.read_table()
        for key in names.template_keys():
            context = key[0] or ""
            if context in ("country", "language") or context.startswith(names.MONEY_CONTEXT):
                self.assertIn(key, rows)

    def test_shortened_iso_names(self):
        for iso_name, short in [
            ("Yugoslavia, (Socialist) Federal Republic of", "Yugoslavia"),
            ("Jugoslawien, (Sozialistische) Föderative Republik", "Jugoslawien"),
            # not of the English shape: no short name to take
            ("Соціалістична Федеративна Республіка Югославія", None),
            ("Jugoslaavia (Sotsialistlik) Liitvabariik", None),
        ]:
            self.assertEqual(names.short_name(iso_name), short, iso_name)


def have_reference_data():
    try:
        names.Cldr()
        return os.path.exists(os.path.join(names.ISO_CODES, "iso_3166-3.json"))
    except names.NamesError:
        return False


@unittest.skipUnless(have_reference_data(), "the CLDR packages (npm ci in tools/generate/po) or "
                     "iso-codes are not installed")
class ReferenceData(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rows = names.read_table()
        cls.cldr, cls.iso = names.Cldr(), names.IsoCodes()
        cls.names = {}

    def name(self, code, context, msgid):
        if code not in self.names:
            self.names[code] = names.language_names(code, self.rows, self.cldr, self.iso)
        found = self.names[code].get((context, msgid))
        return found[0] if found else None

    def test_table_agrees_with_the_template_and_the_english_names(self):
        self.assertEqual(names.check_table(self.rows, set(names.template_keys()),
                                           self.cldr, self.iso), [])

    def test_a_wrong_code_is_found(self):
        rows = dict(self.rows)
        key = ("country", "Austria")
        wrong = names.Row("country", "Austria", ["AU"], "cldr", "", "codes.tsv:1")
        rows[key] = wrong
        problems = names.check_table(rows, set(names.template_keys()), self.cldr, self.iso)
        self.assertTrue(any("'Australia', not 'Austria'" in p for p in problems), problems)

    def test_names_by_source(self):
        cases = [
            ("de", "country", "Austria", "Österreich"),
            ("pt", "country", "Netherlands", "Países Baixos"),  # Portugal's, not Brazil's
            ("de", "country", "Czech Republic", "Tschechische Republik"),  # CLDR's variant
            ("sv", "country", "Czech Republic", "Tjeckien"),  # iso-codes' official name
            ("lb", "country", "Czech Republic", None),  # in neither
            ("de", "country", "Yugoslavia", "Jugoslawien"),  # ISO 3166-3, before the comma
            ("uk", "country", "Yugoslavia", None),  # not of that shape
            ("de", "country", "Macedonia", None),  # no source holds the 1993 name
            ("fr", "language", "Catalan", "catalan"),
            ("fr", "language", "Gaelic", None),  # CLDR's is two words
            ("fr", "monetary unit of Andorra", "French franc", "franc français"),
            ("de", "monetary unit of Germany", "Deutsche Mark", "Deutsche Mark"),
            ("de", "monetary unit of Switzerland", "Franc", None),  # the unit alone
            ("de", "monetary unit of United Kingdom", "Pound sterling", "Britisches Pfund"),
            # too wide for their places: the details panel's line, the title at its smallest
            ("ru", "monetary unit of United Kingdom", "Pound sterling", None),
            ("ga", "country", "Bosnia & Herzegovina", None),
            ("pl", "city", "Vienna", "Wiedeń"),
            ("de", "city", "Kiev", "Kiew"),
            ("de", "city", "Reykjavik", "Reykjavík"),  # soft hyphens dropped
            ("de", "city", "Berlin", "Berlin"),  # inherited at modern coverage
            ("mt", "city", "Berlin", None),  # not at basic coverage
            ("de", "city", "Graz", None),  # no exemplar city
            ("pl", "group separator", ",", "\u00a0"),
            ("pl", "minimum grouping digits", "1", "2"),
            ("de", "decimal separator", ".", ","),
        ]
        for code, context, msgid, expected in cases:
            with self.subTest(code=code, context=context, msgid=msgid):
                self.assertEqual(self.name(code, context, msgid), expected)

    def test_committed_catalogues_are_fresh(self):
        for code in names.linguas():
            with open(os.path.join(names.PO_DIR, code + ".po"), encoding="utf-8") as f:
                text = f.read()
            _, changed = names.apply_names(
                text, names.language_names(code, self.rows, self.cldr, self.iso))
            self.assertEqual(changed, [], "run make -C tools/generate/po names and commit po/%s.po"
                             % code)


if __name__ == "__main__":
    unittest.main()
