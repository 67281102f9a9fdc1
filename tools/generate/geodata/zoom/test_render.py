"""Lakes come out of a country's picture as not-country with their outline;
the specks of a finer source do not."""

import unittest

import numpy as np
from shapely.geometry import MultiPolygon, Polygon, box

from zoom import render
from zoom.packed import BLACK, GREEN, GREY


class Lakes(unittest.TestCase):
    def test_a_large_lake_is_cut_out_with_its_outline(self):
        land = MultiPolygon([box(10, 10, 90, 70)])
        big = box(30, 30, 40, 40)          # 100 square pixels
        small = box(60, 30, 63, 34)        # 12, below MIN_LAKE
        shape, cut = render.cut_lakes(land, [("Big", big), ("Small", small)])
        self.assertEqual([n for n, _ in cut], ["Big"])
        img = render.draw(shape, 100, 80)
        self.assertTrue((img[31:39, 31:39] == GREY).all())
        # the outline runs round the hole, on the country's side
        self.assertTrue((img[29, 30:40] == BLACK).all())
        self.assertTrue((img[30:40, 40] == BLACK).all())
        self.assertTrue((img[31:33, 61:62] == GREEN).all())

    def test_a_lake_over_the_border_only_moves_the_coast(self):
        land = MultiPolygon([box(10, 10, 50, 50)])
        shore = box(40, 20, 70, 30)        # half of it outside the country
        shape, cut = render.cut_lakes(land, [("Peipus", shore)])
        self.assertEqual(len(cut), 1)
        img = render.draw(shape, 80, 60)
        self.assertTrue((img[21:29, 40:50] == GREY).all())
        self.assertEqual(img[25, 39], BLACK)

    def test_no_lake_leaves_the_country_as_it_was(self):
        land = MultiPolygon([box(10, 10, 50, 50)])
        shape, cut = render.cut_lakes(land, [("Far", box(60, 60, 80, 80))])
        self.assertEqual(cut, [])
        self.assertTrue(shape.equals(land))

    def test_specks_and_pinholes_are_dropped(self):
        pond = [(20, 20), (23, 20), (23, 23), (20, 23)]    # 9 square pixels
        land = MultiPolygon([Polygon([(0, 0), (60, 0), (60, 60), (0, 60)],
                                     [pond]),
                             box(70, 10, 71, 12)])         # 2 square pixels
        prepared = render.prepare(land)
        self.assertEqual(len(prepared.geoms), 1)
        self.assertEqual(list(prepared.geoms[0].interiors), [])


if __name__ == "__main__":
    unittest.main()
