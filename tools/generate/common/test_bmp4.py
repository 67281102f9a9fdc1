"""Tests of the 4-bit BMP reader and writer: /usr/bin/python3 -m unittest discover -s tools/generate/common"""

import io
import os
import struct
import sys
import tempfile
import unittest

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bmp4  # noqa: E402

try:
    from PIL import Image
    HAVE_PIL = True
except ImportError:
    HAVE_PIL = False

ROWS = [[0, 1, 2, 3, 4], [15, 14, 13, 12, 11], [5, 5, 5, 5, 5]]
PAL = [(i * 16, 255 - i * 16, i) for i in range(16)]


def field(data, at, fmt="<I"):
    return struct.unpack_from(fmt, data, at)[0]


class EncodeTest(unittest.TestCase):
    def test_header_and_layout(self):
        blob = bmp4.encode(ROWS, PAL)
        self.assertEqual(blob[:2], b"BM")
        self.assertEqual(field(blob, 2), len(blob))
        self.assertEqual(field(blob, 14), 40)
        self.assertEqual((field(blob, 18, "<i"), field(blob, 22, "<i")), (5, 3))  # bottom-up
        self.assertEqual((field(blob, 26, "<H"), field(blob, 28, "<H")), (1, 4))  # planes, bits
        self.assertEqual(field(blob, 30), 0)                                       # no compression
        offset = field(blob, 10)
        self.assertEqual(offset, 14 + 40 + 64)
        # 5 pixels take 3 bytes, padded to 4; the bottom row comes first
        self.assertEqual(field(blob, 34), len(blob) - offset)
        self.assertEqual(len(blob) - offset, 3 * 4)
        self.assertEqual(blob[offset:offset + 4], bytes([0x55, 0x55, 0x50, 0]))
        self.assertEqual(blob[offset + 8:offset + 12], bytes([0x01, 0x23, 0x40, 0]))
        # palette entries are blue, green, red, 0
        self.assertEqual(blob[54 + 4:54 + 8], bytes([1, 239, 16, 0]))

    def test_resolution_and_important_colours_are_the_callers(self):
        # The art and the map pictures differ only here; their committed
        # bytes depend on it.
        for kw, want in (({}, (3780, 3780, 16, 16)),
                         ({"pixels_per_metre": 2835, "important": 0}, (2835, 2835, 16, 0))):
            blob = bmp4.encode(ROWS, PAL, **kw)
            self.assertEqual(struct.unpack_from("<iiII", blob, 38), want, kw)

    def test_a_short_palette_is_written_black_to_sixteen(self):
        blob = bmp4.encode([[0, 1, 2]], PAL[:3])
        self.assertEqual(blob[54:54 + 12], b"".join(bytes((b, g, r, 0)) for r, g, b in PAL[:3]))
        self.assertEqual(blob[54 + 12:54 + 64], bytes(52))
        self.assertEqual(bmp4.decode(blob)[1], PAL[:3] + [(0, 0, 0)] * 13)

    def test_bad_pixels_or_palette_are_refused(self):
        cases = [
            ("one row of pixels", [0, 1, 2], PAL),
            ("no pixels", np.zeros((0, 4), np.uint8), PAL),
            ("ragged rows", [[0] * 5, [0] * 4], PAL),
            ("index 16", np.full((2, 2), 16), PAL),
            ("index -1", [[0, -1]], PAL),
            ("index past a 4-colour palette", ROWS, PAL[:4]),
            ("32 colours", ROWS, PAL * 2),
            ("no colours", ROWS, []),
            ("fractions", [[0.5, 1.0]], PAL),
        ]
        for what, pixels, palette in cases:
            with self.subTest(what), self.assertRaises(bmp4.BmpError):
                bmp4.encode(pixels, palette)

    def test_bmp_error_is_a_value_error(self):
        # callers that guard their input with ValueError keep working
        self.assertTrue(issubclass(bmp4.BmpError, ValueError))


class RoundTripTest(unittest.TestCase):
    def test_every_row_padding_reads_back(self):
        rng = np.random.RandomState(7)
        for w in list(range(1, 10)) + [640]:
            for h in (1, 2, 5):
                a = rng.randint(0, 16, (h, w)).astype(np.uint8)
                back, pal = bmp4.decode(bmp4.encode(a, PAL))
                self.assertEqual(back.dtype, np.uint8)
                self.assertTrue(np.array_equal(back, a), (w, h))
                self.assertEqual(pal, PAL)
        back, pal = bmp4.decode(bmp4.encode(ROWS))
        self.assertEqual(back.tolist(), ROWS)
        self.assertEqual(pal, bmp4.VGA16)

    @unittest.skipUnless(HAVE_PIL, "needs Pillow")
    def test_pillow_reads_it_alike(self):
        rng = np.random.RandomState(3)
        for w in range(1, 10):
            a = rng.randint(0, 16, (3, w)).astype(np.uint8)
            im = Image.open(io.BytesIO(bmp4.encode(a, PAL)))
            self.assertEqual((im.mode, im.size), ("P", (w, 3)))
            self.assertTrue(np.array_equal(np.array(im), a), w)
            self.assertEqual(im.getpalette()[:48], [c for rgb in PAL for c in rgb])

    def test_to_rgb_looks_up_the_palette(self):
        rgb = bmp4.to_rgb([[bmp4.RED, bmp4.NAVY]])
        self.assertEqual(rgb.tolist(), [[[255, 0, 0], [0, 0, 128]]])
        self.assertEqual(bmp4.to_rgb([[2]], PAL[:3]).tolist(), [[list(PAL[2])]])


class DecodeTest(unittest.TestCase):
    GOOD = bmp4.encode(np.zeros((4, 4), np.uint8))

    def changed(self, at, fmt, value):
        data = bytearray(self.GOOD)
        struct.pack_into(fmt, data, at, value)
        return bytes(data)

    def test_broken_files_raise_a_clear_error(self):
        cases = [
            ("empty", b""),
            ("not BM", b"XX" + self.GOOD[2:]),
            ("cut in the header", self.GOOD[:40]),
            ("cut in the palette", self.GOOD[:60]),
            ("cut in the pixels", self.GOOD[:-1]),
            ("a byte too many", self.GOOD + b"\0"),
            ("size field wrong", self.changed(2, "<I", len(self.GOOD) + 4)),
            ("a larger info header", self.changed(14, "<I", 108)),
            ("zero width", self.changed(18, "<i", 0)),
            ("top-down", self.changed(22, "<i", -4)),
            ("two planes", self.changed(26, "<H", 2)),
            ("8 bits", self.changed(28, "<H", 8)),
            ("compressed", self.changed(30, "<I", 2)),
            ("17 colours", self.changed(46, "<I", 17)),
            ("pixels over the palette", self.changed(10, "<I", 60)),
        ]
        for what, data in cases:
            with self.subTest(what), self.assertRaises(bmp4.BmpError):
                bmp4.decode(data)

    def test_fewer_colours_used_gives_a_shorter_palette(self):
        data = self.changed(46, "<I", 2)
        self.assertEqual(bmp4.decode(data)[1], bmp4.VGA16[:2])

    @unittest.skipUnless(HAVE_PIL, "needs Pillow")
    def test_pillows_own_8_bit_bmp_is_refused(self):
        buf = io.BytesIO()
        Image.fromarray(np.array(ROWS, np.uint8), "P").save(buf, "BMP")
        with self.assertRaises(bmp4.BmpError):
            bmp4.decode(buf.getvalue())


class WriteTest(unittest.TestCase):
    def test_write_then_read(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "t.bmp")
            bmp4.write(path, ROWS, PAL, important=0)
            with open(path, "rb") as f:
                self.assertEqual(f.read(), bmp4.encode(ROWS, PAL, important=0))
            back, pal = bmp4.read(path)
            self.assertEqual((back.tolist(), pal), (ROWS, PAL))
            self.assertEqual(os.listdir(d), ["t.bmp"])

    def test_a_failed_write_keeps_the_old_file_and_leaves_no_scraps(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "t.bmp")
            bmp4.write(path, ROWS)
            with self.assertRaises(bmp4.BmpError):
                bmp4.write(path, [[16]])
            os.mkdir(path + "2")
            with self.assertRaises(OSError):   # a folder in the way of the file
                bmp4.write(path + "2", ROWS)
            self.assertEqual(bmp4.read(path)[0].tolist(), ROWS)
            self.assertEqual(sorted(os.listdir(d)), ["t.bmp", "t.bmp2"])

    def test_reading_a_missing_file_is_an_os_error(self):
        with tempfile.TemporaryDirectory() as d:
            with self.assertRaises(OSError):
                bmp4.read(os.path.join(d, "none.bmp"))


if __name__ == "__main__":
    unittest.main()
