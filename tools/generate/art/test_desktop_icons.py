"""Tests of the desktop's icons: /usr/bin/python3 -m unittest discover -s tools/generate/art"""

import io
import os
import struct
import sys
import unittest

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "common"))
import bmp4  # noqa: E402
import desktop_icons  # noqa: E402
import make_art  # noqa: E402


def indices(png):
    img = Image.open(io.BytesIO(png))
    rgb = np.array(img.convert("RGB"), dtype=np.int32)
    key = rgb[..., 0] << 16 | rgb[..., 1] << 8 | rgb[..., 2]
    out = np.full(key.shape, -1)
    for i, (r, g, b) in enumerate(bmp4.VGA16):
        out[key == (r << 16 | g << 8 | b)] = i
    return out


@unittest.skipUnless(os.path.exists(make_art.MAP), "the map picture is not generated yet")
class DesktopIconsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = desktop_icons.files(make_art.icon)
        cls.icons = {n: indices(cls.files[desktop_icons.file_name(n)])
                     for n in desktop_icons.SIZES}

    def test_committed_files_match_a_fresh_run(self):
        self.assertEqual(sorted(os.listdir(desktop_icons.OUT)), sorted(self.files))
        for name, data in self.files.items():
            with open(os.path.join(desktop_icons.OUT, name), "rb") as f:
                self.assertEqual(f.read(), data, name)

    def test_a_fresh_run_gives_the_same_bytes(self):
        self.assertEqual(desktop_icons.files(make_art.icon), self.files)

    def test_the_32_pixel_icon_is_the_programs_own(self):
        program, _ = bmp4.read(os.path.join(make_art.OUT, "icon.bmp"))
        np.testing.assert_array_equal(self.icons[32], program)

    def test_every_size_is_the_same_picture_in_its_frame(self):
        def shares(a, f):
            inner = a[f:-f, f:-f]
            return [float((inner == c).mean()) for c in (bmp4.BLUE, bmp4.GREEN, bmp4.OLIVE)]

        want = shares(self.icons[32], 1)
        for n, a in self.icons.items():
            f = max(1, n // 32)
            self.assertEqual(a.shape, (n, n), n)
            self.assertFalse((a < 0).any(), "%d: a colour outside the palette" % n)
            ring = np.ones((n, n), bool)
            ring[f:-f, f:-f] = False
            self.assertTrue((a[ring] == bmp4.BLACK).all(), "%d: the frame is not black" % n)
            inner = a[f:-f, f:-f]
            self.assertFalse((inner == bmp4.BLACK).any(), "%d: black inside the frame" % n)
            # Water, countries and other land in about the shares of the program's icon.
            for got, expected in zip(shares(a, f), want):
                self.assertAlmostEqual(got, expected, delta=0.06, msg=n)

    def test_the_windows_icon_holds_the_pngs_of_its_sizes(self):
        data = desktop_icons.ico(self.files)
        with open(os.path.join(desktop_icons.WINDOWS_OUT, desktop_icons.ICO_NAME), "rb") as f:
            self.assertEqual(f.read(), data, "the committed icon is not a fresh run's")
        reserved, kind, count = struct.unpack_from("<HHH", data)
        self.assertEqual((reserved, kind, count), (0, 1, len(desktop_icons.ICO_SIZES)))
        for i, n in enumerate(desktop_icons.ICO_SIZES):
            w, h, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
            self.assertEqual((w or 256, h or 256), (n, n))
            png = data[offset:offset + size]
            self.assertEqual(png, self.files[desktop_icons.file_name(n)], n)
            self.assertEqual(Image.open(io.BytesIO(png)).size, (n, n))


if __name__ == "__main__":
    unittest.main()
