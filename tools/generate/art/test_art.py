"""Tests of the picture generator: /usr/bin/python3 -m unittest discover -s tools/generate/art"""

import os
import sys
import unittest

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "common"))
import bmp4  # noqa: E402
import make_art  # noqa: E402

HAVE_MAP = os.path.exists(make_art.MAP)


@unittest.skipUnless(HAVE_MAP, "the map picture is not generated yet")
class PicturesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.items = make_art.build()
        cls.by = {name: a for _, name, _, a in cls.items}

    def test_committed_files_match_a_fresh_run(self):
        for _, name, fname, a in self.items:
            with open(os.path.join(make_art.OUT, fname), "rb") as f:
                self.assertEqual(f.read(), bmp4.encode(a), fname)
        with open(os.path.join(make_art.OUT, "manifest.txt")) as f:
            self.assertEqual(f.read(), make_art.manifest(self.items))

    def test_sizes(self):
        for name, (w, h) in make_art.SIZES.items():
            self.assertEqual(self.by[name].shape, (h, w), name)

    def test_dots_have_a_black_rim_inside_land_coloured_corners(self):
        for name in ("BITMAP_BLUEDOT", "BITMAP_YELLDOT"):
            a = self.by[name]
            for y, x in ((0, 0), (0, 13), (13, 0), (13, 13)):
                self.assertEqual(a[y, x], bmp4.GREEN, name)
            self.assertEqual(a[7, 1], bmp4.BLACK, name)  # a one-pixel gap to the label box
            self.assertEqual(a[1, 7], bmp4.BLACK, name)
            self.assertNotIn(a[7, 7], (bmp4.BLACK, bmp4.GREEN), name)

    def test_about_animation_leaves_no_trace(self):
        # Replays the logo's slide and wobble over the About picture: what stays on
        # screen must be the picture with the logo at rest, nothing else.
        about, logo = self.by["BITMAP_ABOUT"], self.by["BITMAP_LOGO"]
        screen = about.copy()
        H, W = about.shape
        lh, lw = logo.shape

        def blit(sx, dx, dy):
            part = logo[:, sx:]
            x1 = min(dx + part.shape[1], W)
            screen[dy:dy + lh, dx:x1] = part[:, :x1 - dx]

        x, xs = lw // 2, []
        while x > 50:
            step = next((s for s in (35, 20, 15, 10) if 50 < x - s), None)
            x = x - step if step else 50
            blit(0, x, 290)
            xs.append(x)
        self.assertEqual(xs, [182, 147, 112, 77, 57, 50])
        screen[:, W - 30:] = about[:, W - 30:]
        for i in range(11):
            d = 1 if i % 2 == 0 else -1
            for cols, k in ((360, 1), (270, 2), (90, 3)):
                blit(lw - cols, x + lw - cols, 290 + k * d)
        blit(0, 50, 290)
        want = about.copy()
        want[290:290 + lh, 50:50 + lw] = logo
        self.assertEqual(int((screen != want).sum()), 0)

    def test_nothing_stands_apart_from_the_arrow_along_its_line(self):
        # Every pixel of the rows the shaft runs along belongs to the arrow itself: head,
        # shaft and fletching are one piece, and nothing lies loose beyond them.
        logo = self.by["BITMAP_LOGO"]
        ink = logo != make_art.BAND
        rows = [r for r in range(logo.shape[0]) if ink[r, 200]]  # the shaft's rows
        self.assertTrue(rows)
        seen = np.zeros_like(ink)
        todo = [(rows[0], 200)]
        seen[rows[0], 200] = True
        while todo:
            y, x = todo.pop()
            for ny in range(max(y - 1, 0), min(y + 2, ink.shape[0])):
                for nx in range(max(x - 1, 0), min(x + 2, ink.shape[1])):
                    if ink[ny, nx] and not seen[ny, nx]:
                        seen[ny, nx] = True
                        todo.append((ny, nx))
        band = slice(rows[0] - 1, rows[-1] + 2)
        loose = np.argwhere(ink[band] & ~seen[band]) + [rows[0] - 1, 0]
        self.assertEqual(len(loose), 0, "loose pixels at (row, column) %s" % loose[:5].tolist())

    def test_logo_tail_has_something_to_shake(self):
        tail = self.by["BITMAP_LOGO"][:, -90:]
        self.assertGreater(int((tail != make_art.BAND).sum()), 200)


if __name__ == "__main__":
    unittest.main()
