"""City marks and labels inside the picture, on green, apart."""

import unittest

from facts import placement, textwidth
from zoom.packed import BLACK, GREEN, GREY


def picture(w, h, green=(0, 0, None, None)):
    """Grey picture with a green rectangle (x0, y0, x1, y1) of image rows."""
    x0, y0, x1, y1 = green
    x1 = w if x1 is None else x1
    y1 = h if y1 is None else y1
    return [[GREEN if x0 <= c < x1 and y0 <= r < y1 else GREY
             for c in range(w)] for r in range(h)]


class Geometry(unittest.TestCase):
    def test_label_boxes(self):
        w, h = textwidth.extent("Andorra la Vella")
        self.assertEqual(placement.label_box(171, 161, "l", w, h),
                         (185, 160, 187 + w, 162 + h))
        self.assertEqual(placement.label_box(171, 161, "r", w, h),
                         (169 - w, 160, 169, 162 + h))
        self.assertEqual(placement.mark_box(171, 161), (171, 163, 185, 177))

    def test_dot_centre_is_picture_row_above_image_row(self):
        # picture row y is image row y - 1
        img = picture(20, 20, (5, 5, 6, 6))
        self.assertTrue(placement.is_green(img, 5, 6))
        self.assertFalse(placement.is_green(img, 5, 5))
        self.assertEqual(placement.projected_centre(178.5, 169.5), (178, 170))

    def test_text_width_sums_rounded_down_advances(self):
        w1 = textwidth.width("Ri")
        self.assertEqual(w1, textwidth.width("R") + textwidth.width("i"))
        self.assertGreater(textwidth.width("Ri", 14), w1)


class Placing(unittest.TestCase):
    def test_city_on_green_stays_and_prefers_label_right(self):
        img = picture(300, 200)
        [(x, y, letter, move)] = placement.place(img, [("Minsk", 100.5,
                                                         100.5)])
        self.assertEqual((x + 7, y + 9, letter, move), (100, 101, "l", (0, 0)))

    def test_label_goes_left_at_the_right_edge(self):
        img = picture(300, 200)
        [(x, y, letter, _)] = placement.place(img, [("Vienna", 280.5, 80.5)])
        self.assertEqual(letter, "r")

    def test_neighbours_take_opposite_sides(self):
        # two cities on one row, 40 px apart: labels right of both would
        # overlap, so the left one writes its name to the left
        img = picture(300, 200)
        got = placement.place(img, [("Rotterdam", 150.5, 100.5),
                                    ("The Hague", 110.5, 98.5)])
        self.assertEqual([g[3] for g in got], [(0, 0), (0, 0)])
        boxes = [placement.label_box(x, y, l, *placement.label_size(n))
                 for (x, y, l, _), n in zip(got, ["Rotterdam", "The Hague"])]
        self.assertFalse(placement.overlaps(*boxes))

    def test_coastal_city_moves_onto_green(self):
        img = picture(300, 200, (0, 0, 150, None))   # sea from column 150
        [(x, y, letter, move)] = placement.place(img, [("Liverpool", 152.5,
                                                         100.5)])
        self.assertTrue(placement.is_green(img, x + 7, y + 9))
        self.assertEqual(move, (-3, 0))

    def test_city_far_at_sea_is_an_error(self):
        img = picture(300, 200, (0, 0, 150, None))
        with self.assertRaises(placement.PlacementError):
            placement.place(img, [("Atlantis", 160.5, 100.5)])

    def test_label_leaves_a_lake_in_sight(self):
        # a lake right of the city: the name goes to the left instead
        img = picture(300, 200)
        lake = [[120 <= c < 200 and 95 <= r < 115 for c in range(300)]
                for r in range(200)]
        [(_, _, letter, move)] = placement.place(img, [("Kuopio", 100.5,
                                                         100.5)], lake)
        self.assertEqual((letter, move), ("r", (0, 0)))
        [(_, _, letter, _)] = placement.place(img, [("Kuopio", 100.5,
                                                      100.5)])
        self.assertEqual(letter, "l")

    def test_outline_pixel_is_not_green(self):
        img = picture(300, 200)
        img[100][100] = BLACK
        [(x, y, _, move)] = placement.place(img, [("Oslo", 100.5, 100.5)])
        self.assertNotEqual(move, (0, 0))
        self.assertTrue(placement.is_green(img, x + 7, y + 9))


if __name__ == "__main__":
    unittest.main()
