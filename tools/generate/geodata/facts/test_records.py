"""Facts records: written as the loader reads them, read back as it does."""

import struct
import unittest

from facts import records

ANDORRA = ("C7Andorra24Catalan, French, Spanish28Spanish peseta, French "
           "franc3 1754 19997 0 128 014BITMAP_ANDORRA2 145320149146321148"
           ".17.Andorra la Vella171 161 l.17.Andorra la Vella171 161 l")


def andorra():
    return records.country_record(
        "Andorra", "Catalan, French, Spanish", "Spanish peseta, French franc",
        "175", "BITMAP_ANDORRA", [(145, 320, 149), (146, 321, 148)],
        [("Andorra la Vella", 171, 161, "l")] * 2)


class Writing(unittest.TestCase):
    def test_andorra_record_byte_for_byte(self):
        self.assertEqual(andorra(), ANDORRA)

    def test_counted_text_space_only_before_a_digit(self):
        cases = [("Andorra", "7Andorra"), ("175", "3 175"),
                 ("0 128 0", "7 0 128 0"), ("0.7", "3 0.7"),
                 ("6,592,849", "9 6,592,849"), ("", "0")]
        for text, want in cases:
            self.assertEqual(records.counted(text), want, text)

    def test_span_entries_are_nine_characters(self):
        self.assertEqual(records.span_list([(1, 1, 112)]), "1   1  1112")
        with self.assertRaises(records.RecordError):
            records.span_list([(1, 1000, 3)])

    def test_water_record(self):
        spans = [(316, 65, 323), (313, 66, 314)] + [(1, 1, 2)] * 60
        self.assertTrue(records.water_record("Gulf of Bothnia", spans)
                        .startswith("W15Gulf of Bothnia7 0 0 25562 316 "
                                    "65323313 66314"))

    def test_refuses_text_the_program_cannot_show(self):
        for bad in ("Z\u00fcrich", "a\nb"):
            with self.assertRaises(records.RecordError):
                records.counted(bad)
        with self.assertRaises(records.RecordError):
            records.city_entry("Bern", 1, 2, "x")

    def test_resource_count_and_padding(self):
        res = records.resource([ANDORRA])
        n = struct.unpack("<H", res[:2])[0]
        self.assertEqual(n, 2 + len(ANDORRA))
        self.assertEqual(len(res), 512)
        self.assertEqual(res[2:n].decode(), ANDORRA)
        self.assertFalse(any(res[n:]))


class Reading(unittest.TestCase):
    def test_reads_back_what_is_written(self):
        w = records.water_record("Sea of Azov", [(5, 6, 7)])
        recs, n = records.parse(records.resource([ANDORRA, w]))
        self.assertEqual([r["kind"] for r in recs], ["C", "W"])
        a = recs[0]
        self.assertEqual((a["name"], a["area"], a["extra"], a["colour"]),
                         ("Andorra", "175", "1999", "0 128 0"))
        self.assertEqual(a["spans"], [(145, 320, 149), (146, 321, 148)])
        self.assertEqual(a["cities"], [("Andorra la Vella", 171, 161, "l")]
                         * 2)
        self.assertEqual(recs[1]["spans"], [(5, 6, 7)])

    def test_padded_span_fields(self):
        recs, _ = records.parse(records.resource(
            [records.water_record("X", [(1, 1, 112)])]))
        self.assertEqual(recs[0]["spans"], [(1, 1, 112)])

    def test_other_characters_between_records_are_skipped(self):
        w = records.water_record("North Sea", [(5, 6, 7)])
        recs, _ = records.parse(records.resource([ANDORRA, "\n x", w]))
        self.assertEqual([r["name"] for r in recs], ["Andorra", "North Sea"])

    def test_merging_of_the_largest_city(self):
        cases = [
            # capital repeated: one city carrying both bits
            ([("A", 1, 2, "l"), ("A", 1, 2, "l"), ("B", 3, 4, "r")],
             [("A", 1, 2, "l", 3), ("B", 3, 4, "r", 0)]),
            # capital and largest city differ (Malta, Switzerland)
            ([("Valletta", 1, 2, "l"), ("Sliema", 3, 4, "l")],
             [("Valletta", 1, 2, "l", 1), ("Sliema", 3, 4, "l", 2)]),
            # the comparison is case-sensitive
            ([("Bern", 1, 2, "l"), ("bern", 1, 2, "l")],
             [("Bern", 1, 2, "l", 1), ("bern", 1, 2, "l", 2)]),
        ]
        for cities, want in cases:
            self.assertEqual(records.merged_cities({"cities": cities}), want)

    def test_broken_text_gives_a_clear_error(self):
        good = records.resource([ANDORRA])
        n = 2 + len(ANDORRA)
        cut = struct.pack("<H", 40) + good[2:40]
        for bad in (b"", b"\x05", struct.pack("<H", 9999) + b"C",
                    cut, struct.pack("<H", 9) + b"C7Andor"):
            with self.assertRaises(records.RecordError):
                records.parse(bad)
        self.assertEqual(len(records.parse(good)[0]), 1)
        self.assertEqual(records.parse(good)[1], n)


if __name__ == "__main__":
    unittest.main()
