"""The packed picture decoder follows the program's drawing exactly; the
encoder's streams decode to the picture and never spill past it."""

import random
import unittest

from zoom import packed
from zoom.packed import BLACK, GREY, GREEN


def bits_to_bytes(codes):
    """codes: list of (value, nbits) -> bytes, zero-filled at the end."""
    bits = "".join(format(v, "0%db" % n) for v, n in codes)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def resource(w, h, data, stored_extra=1):
    return b"%03d%03d%04d" % (w, h, 10 + len(data)) + data + \
        b"\0" * stored_extra


def run(colour, n):
    return [(3, 2), (colour, 2), (n, 8)]


class DecoderVectors(unittest.TestCase):
    def test_header(self):
        self.assertEqual(packed.parse_header(b"2103501439"), (210, 350, 1439))
        for bad in (b"21035014", b"21O3501439"):
            with self.assertRaises(packed.FormatError):
                packed.parse_header(bad)

    def test_two_grey_runs_of_255(self):
        w, h, px, st = packed.decode(resource(350, 330, b"\xDF\xFD\xFF"))
        self.assertEqual(st["runs"], 2)
        self.assertEqual(st["singles"], 0)
        want = {(c, 329) for c in range(350)} | {(c, 328) for c in range(160)}
        self.assertEqual(set(px), want)
        self.assertTrue(all(v == GREY for v in px.values()))

    def test_run_to_row_end_closes_row_lazily(self):
        # a run fills the bottom row exactly; the next single pixel starts
        # the row above; after a run that fills that row too, the next run
        # starts on the top row
        data = bits_to_bytes(run(GREY, 10) + [(GREEN, 2)] + run(BLACK, 9)
                             + run(GREEN, 8))
        w, h, px, st = packed.decode(resource(10, 3, data))
        self.assertEqual(px[(0, 1)], GREEN)
        self.assertEqual([px[(c, 1)] for c in range(1, 10)], [BLACK] * 9)
        self.assertEqual([px[(c, 0)] for c in range(8)], [GREEN] * 8)
        # 38 bits of items: the one zero code that fills the last byte
        # is drawn as a black pixel, and nothing lands on column 9
        self.assertEqual(px[(8, 0)], BLACK)
        self.assertNotIn((9, 0), px)
        self.assertEqual(st["drawn"], 29)

    def test_padding_codes_draw_black(self):
        # ...which is why a stream must end on a whole byte
        data = bits_to_bytes(run(GREY, 8) + [(GREY, 2)] * 3)
        w, h, px, st = packed.decode(resource(4, 4, data))
        self.assertEqual(st["drawn"], 14)
        self.assertEqual([px[(3, 1)], px[(0, 0)], px[(1, 0)]], [BLACK] * 3)

    def test_long_run_spans_two_further_rows(self):
        w = 164
        data = bits_to_bytes(run(GREY, 154) + run(GREEN, 255))
        w_, h, px, st = packed.decode(resource(w, 4, data))
        greens = sorted(k for k, v in px.items() if v == GREEN)
        self.assertEqual(len(greens), 255)
        rows = {}
        for c, r in greens:
            rows.setdefault(r, []).append(c)
        self.assertEqual({r: (min(cs), max(cs), len(cs))
                          for r, cs in rows.items()},
                         {3: (154, 163, 10), 2: (0, 163, 164),
                          1: (0, 80, 81)})

    def test_count_straddling_the_last_byte_reads_the_zero_after(self):
        # 11 01 1111 | (the byte after the data is zero): count 1111 0000
        for extra in (1, 0):            # padded resource, or none at all
            w, h, px, st = packed.decode(resource(250, 1, b"\xDF", extra))
            self.assertEqual(st["drawn"], 240)
            self.assertEqual(len(px), 240)

    def test_reading_stops_at_the_packed_length(self):
        # bytes after L are never codes, even when non-zero
        data = bits_to_bytes(run(GREEN, 4))[:2]
        res = b"%03d%03d%04d" % (6, 1, 12) + data + b"\xFF\xFF"
        w, h, px, st = packed.decode(res)
        self.assertEqual(st["drawn"], 6)    # 4 green, 2 from the padding

    def test_pixels_beyond_the_picture_are_an_error(self):
        data = bits_to_bytes(run(GREY, 20))
        with self.assertRaises(packed.FormatError):
            packed.decode(resource(4, 4, data))


def random_picture(rnd, w, h):
    rows = [[GREY] * w for _ in range(h)]
    for _ in range(rnd.randint(1, 6)):
        x0, y0 = rnd.randint(1, w - 3), rnd.randint(1, h - 3)
        x1, y1 = rnd.randint(x0, w - 2), rnd.randint(y0, h - 2)
        for r in range(y0, y1 + 1):
            for c in range(x0, x1 + 1):
                rows[r][c] = BLACK if c in (x0, x1) or r in (y0, y1) \
                    else GREEN
    for _ in range(rnd.randint(0, 40)):
        rows[rnd.randint(1, h - 2)][rnd.randint(1, w - 2)] = rnd.choice(
            (BLACK, GREEN))
    return rows


class EncoderRoundTrip(unittest.TestCase):
    def test_decodes_to_the_picture_exactly(self):
        rnd = random.Random(7)
        residues = set()
        for _ in range(60):
            w, h = rnd.randint(20, 70), rnd.randint(20, 50)
            rows = random_picture(rnd, w, h)
            res = packed.encode(w, h, rows)
            items = packed._items([p for row in reversed(rows) for p in row])
            residues.add(sum(12 if r else 2 for r, _, _ in items) % 8)
            w2, h2, px, st = packed.decode(res)
            self.assertEqual((w2, h2), (w, h))
            self.assertEqual(st["drawn"], w * h)
            self.assertEqual(px, {(c, r): rows[r][c]
                                  for r in range(h) for c in range(w)})
            total = packed.parse_header(res)[2]
            self.assertEqual(len(res) % 16, 0)
            self.assertGreater(len(res), total)
            self.assertFalse(any(res[total:]))
        # every way a stream can miss a whole byte was met and mended
        self.assertEqual(residues, {0, 2, 4, 6})

    def test_runs_cross_row_ends(self):
        w, h = 30, 10
        rows = [[GREY] * w for _ in range(h)]
        res = packed.encode(w, h, rows)
        # 300 grey pixels: one run of 255 and one of 45, no singles
        self.assertEqual(packed.decode(res)[3]["singles"], 0)
        self.assertEqual(packed.decode(res)[3]["runs"], 2)

    def test_refuses_what_the_header_or_ending_cannot_hold(self):
        with self.assertRaises(packed.FormatError):
            packed.encode(1000, 1, [[GREY] * 1000])
        with self.assertRaises(packed.FormatError):
            packed.encode(3, 2, [[GREY, GREEN, GREY], [GREY] * 3])
        with self.assertRaises(packed.FormatError):
            packed.encode(3, 2, [[GREY] * 3])


if __name__ == "__main__":
    unittest.main()
