"""City marks and labels inside the picture, on green, apart, each dot
plainly its own label's, clear of the frame and of the outlines."""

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


def city(name, px, py):
    """A city as place takes it: its label's text measured as the program
    measures it."""
    return (name, placement.measured(name), px, py)


def boxes(got, names):
    return [(placement.label_box(x, y, side, placement.measured(n)),
             placement.mark_box(x, y))
            for (x, y, side, _), n in zip(got, names)]


class Geometry(unittest.TestCase):
    def test_label_boxes_stand_two_columns_from_the_dot(self):
        size = placement.measured("Andorra la Vella")
        w, h = size.w, size.h
        self.assertEqual((w, h), textwidth.extent("Andorra la Vella"))
        # the dot is columns 171 to 184, the star 171 to 185
        self.assertEqual(placement.label_box(171, 161, "l", size),
                         (187, 160, 190 + w, 161 + h))
        self.assertEqual(placement.label_box(171, 161, "r", size),
                         (165 - w, 160, 168, 161 + h))
        # the text keeps a white pixel inside the frame on either side
        self.assertEqual(placement.text_left(171, "l", size), 189)
        self.assertEqual(placement.text_left(171, "r", size), 167 - w)
        self.assertEqual(placement.mark_box(171, 161), (171, 163, 185, 177))

    def test_a_box_grows_where_the_ink_reaches_beyond_the_text(self):
        # (name, columns the box grows by on the left and right, rows above
        # and below): accents over capitals and i, a cedilla, a breve
        cases = [("Oslo", 0, 0, 0, 0), ("\u0158\u00edm", 0, 0, 1, 0),
                 ("Heilsinc\u00ed", 0, 1, 0, 0),
                 ("Chi\u015fin\u0103u", 0, 0, 0, 1),
                 ("\u0419\u0435\u043b\u0433\u0430\u0432\u0430", 0, 0, 1, 0)]
        for name, left, right, above, below in cases:
            size = placement.measured(name)
            plain = placement.label_size(size.w, size.h)
            for letter in placement.LETTERS:
                box = placement.label_box(171, 161, letter, size)
                was = placement.label_box(171, 161, letter, plain)
                self.assertEqual(box[2] - box[0] - (was[2] - was[0]),
                                 left + right, (name, letter))
                self.assertEqual((was[1] - box[1], box[3] - was[3]),
                                 (above, below), name)
                # the dot's side of the box stays two columns from it
                edge = 0 if letter == "l" else 2
                self.assertEqual(box[edge], was[edge], (name, letter))
            # a pixel of white between every pixel of ink and the frame
            box = placement.label_box(171, 161, "l", size)
            left0 = placement.text_left(171, "l", size)
            for px, py in textwidth.render(name):
                self.assertTrue(box[0] + 1 < left0 + px < box[2] - 1, name)
                self.assertTrue(box[1] + 1 < 161 + py < box[3] - 1, name)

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

    def test_the_frame_of_the_view_bounds_wide_pictures(self):
        # a 400-pixel picture starts at display column 240, and the frame's
        # inner edge is column 636
        self.assertEqual(placement.right_limit(400), 394)
        self.assertEqual(placement.right_limit(300), 299)

    def test_a_label_above_or_below_stands_two_rows_from_the_dot(self):
        size = placement.measured("Andorra la Vella")
        width = size.w + 4
        # the dot is rows 163 to 176 (the star to 177): the box ends two
        # rows above it or begins two rows below it
        above = placement.label_box(171, 161, "a", size)
        below = placement.label_box(171, 161, "b", size)
        self.assertEqual((above[1], above[3]), (159 - size.h, 160))
        self.assertEqual((below[1], below[3]), (179, 180 + size.h))
        self.assertEqual(placement.text_top(161, "a", size), 160 - size.h)
        self.assertEqual(placement.text_top(161, "b", size), 180)
        # centred over the dot's columns 171 to 184, or shifted along as
        # far as the dot stays within the box's columns, and no further
        self.assertLessEqual(abs(above[0] + above[2] - (171 + 184)), 1)
        least, most = placement.shifts(size)
        for shift, left in ((least, 185 - width), (most, 171),
                            (least - 50, 185 - width), (most + 50, 171)):
            for letter in "ab":
                box = placement.label_box(
                    171, 161, placement.side_text(letter, shift), size)
                self.assertEqual((box[0], box[2] - box[0] + 1),
                                 (left, width), (letter, shift))

    def test_sides_are_read_as_the_labels_file_writes_them(self):
        for text, side in (("l", ("l", 0)), ("r", ("r", 0)), ("a", ("a", 0)),
                           ("b", ("b", 0)), ("a-12", ("a", -12)),
                           ("b+5", ("b", 5)), ("l+2", None), ("a12", None),
                           ("a+1000", None), ("x", None), ("", None)):
            self.assertEqual(placement.side_of(text), side, text)
            if side:
                self.assertEqual(placement.side_text(*side), text)

    def test_an_outline_along_a_label_is_found_one_across_it_is_not(self):
        x, y = 100, 100
        lb = placement.label_box(x, y, "l", placement.measured("Oslo"))
        mb = placement.mark_box(x, y)
        cases = []
        along = picture(300, 200)           # just above the frame
        for c in range(lb[0] + 2, lb[0] + 20):
            along[lb[1] - 2][c] = BLACK
        cases.append((along, True))
        under = picture(300, 200)           # hidden under the right frame
        for r in range(lb[1], lb[3] + 1):
            under[r - 1][lb[2]] = BLACK
        cases.append((under, True))
        gap = picture(300, 200)             # between the dot and its label
        for r in range(mb[1], mb[3] + 1):
            gap[r - 1][mb[2] + 1] = BLACK
        cases.append((gap, True))
        across = picture(300, 200)          # a coast under the label
        for r in range(0, 200):
            across[r][lb[0] + 10 + r // 8] = BLACK
        cases.append((across, False))
        for img, found in cases:
            self.assertEqual(bool(placement.ink_near(img, lb, mb)), found)
        self.assertGreater(placement.ink_touching(across, lb, mb), 0)


class Placing(unittest.TestCase):
    def test_city_on_green_stays_and_prefers_label_right(self):
        img = picture(300, 200)
        [(x, y, letter, move)] = placement.place(img, [city("Minsk", 100.5,
                                                            100.5)])
        self.assertEqual((x + 7, y + 9, letter, move), (100, 101, "l", (0, 0)))

    def test_a_city_keeps_the_spot_asked_for_while_its_label_fits_there(self):
        img = picture(300, 200)
        # Minsk would stand unmoved with its name on the right (above)
        for kept in [(93, 92, "r"), (95, 92, "l")]:
            [got] = placement.place(img, [city("Minsk", 100.5, 100.5)],
                                    keep=[kept])
            self.assertEqual(got[:3], kept)
        # a name too long for the left of a dot at column 30 goes right
        [got] = placement.place(img, [city("Nizhniy Novgorod", 30.5, 100.5)],
                                keep=[(23, 92, "r")])
        self.assertEqual(got[2], "l")

    def test_label_goes_left_at_the_right_edge_and_before_the_frame(self):
        # in a 400-pixel picture a label right of Kiev centred on column 357
        # would end in column 397, in the picture but on the frame of the
        # view; centred on 354 it ends in 394
        for width, cx, letter in ((300, 280.5, "r"), (400, 357.5, "r"),
                                  (400, 354.5, "l")):
            img = picture(width, 200)
            [(x, y, got, _)] = placement.place(img, [city("Kiev", cx, 80.5)])
            self.assertEqual(got, letter, (width, cx))

    def test_neighbours_take_opposite_sides(self):
        # two cities on one row, 40 px apart: labels right of both would
        # overlap, so the left one writes its name to the left
        img = picture(300, 200)
        names = ["Rotterdam", "The Hague"]
        got = placement.place(img, [city("Rotterdam", 150.5, 100.5),
                                    city("The Hague", 110.5, 98.5)])
        self.assertEqual([g[3] for g in got], [(0, 0), (0, 0)])
        (a, _), (b, _) = boxes(got, names)
        self.assertGreaterEqual(placement.gap(a, b), 1)

    def test_a_dot_never_stands_beside_another_citys_label(self):
        # Barcelona at the right edge must write its name to the left, where
        # Zaragoza's dot stands on the same row: Zaragoza writes its name to
        # the left as well and the two move apart, or the dot keeps clear
        img = picture(400, 200)
        names = ["Barcelona", "Zaragoza"]
        got = placement.place(img, [city("Barcelona", 385.5, 100.5),
                                    city("Zaragoza", 290.5, 96.5)])
        (bl, bm), (zl, zm) = boxes(got, names)
        self.assertTrue(placement.foreign_gap_ok(bl, zm))
        self.assertTrue(placement.foreign_gap_ok(zl, bm))
        # where they cannot move apart, there is no place at all
        with self.assertRaises(placement.PlacementError):
            placement.place(img, [city("Barcelona", 385.5, 100.5),
                                  city("Zaragoza", 320.5, 100.5)])

    def test_a_label_with_no_room_beside_its_dot_stands_above_or_below(self):
        # where Barcelona and Zaragoza cannot move apart, Barcelona's name
        # goes over or under its dot, inside the picture and clear of the
        # frame, once those sides are allowed
        img = picture(400, 200)
        names = ["Barcelona", "Zaragoza"]
        cities = [city("Barcelona", 385.5, 100.5), city("Zaragoza", 320.5,
                                                        100.5)]
        got = placement.place(img, cities, letters=placement.SIDES)
        self.assertIn(got[0][2][0], "ab")
        (bl, bm), (zl, zm) = boxes(got, names)
        self.assertTrue(placement.label_fits(bl, 400, 200))
        self.assertTrue(placement.foreign_gap_ok(bl, zm, got[0][2]))
        self.assertTrue(placement.foreign_gap_ok(zl, bm, got[1][2]))
        self.assertGreaterEqual(placement.gap(bl, zl), 1)

    def test_coastal_city_moves_onto_green(self):
        img = picture(300, 200, (0, 0, 150, None))   # sea from column 150
        [(x, y, letter, move)] = placement.place(img, [city("Liverpool", 152.5,
                                                            100.5)])
        self.assertTrue(placement.is_green(img, x + 7, y + 9))
        self.assertEqual(move, (-3, 0))

    def test_city_far_at_sea_is_an_error(self):
        img = picture(300, 200, (0, 0, 150, None))
        with self.assertRaises(placement.PlacementError):
            placement.place(img, [city("Atlantis", 160.5, 100.5)])

    def test_label_leaves_a_lake_in_sight(self):
        # a lake right of the city: the name goes to the left instead
        img = picture(300, 200)
        lake = [[120 <= c < 200 and 95 <= r < 115 for c in range(300)]
                for r in range(200)]
        [(_, _, letter, move)] = placement.place(img, [city("Kuopio", 100.5,
                                                            100.5)], lake)
        self.assertEqual((letter, move), ("r", (0, 0)))
        [(_, _, letter, _)] = placement.place(img, [city("Kuopio", 100.5,
                                                         100.5)])
        self.assertEqual(letter, "l")

    def test_label_keeps_off_a_coast_that_would_run_along_it(self):
        # a straight shore one row below either label's frame: the city
        # moves a pixel up, clear of it
        img = picture(300, 200)
        img[110] = [BLACK] * 300              # picture row 111
        [(x, y, letter, move)] = placement.place(img, [city("Oslo", 100.5,
                                                             100.5)])
        self.assertEqual(move, (0, -1))
        box = placement.label_box(x, y, letter, placement.measured("Oslo"))
        self.assertEqual(placement.ink_near(img, box,
                                            placement.mark_box(x, y)), [])

    def test_outline_pixel_is_not_green(self):
        img = picture(300, 200)
        img[100][100] = BLACK
        [(x, y, _, move)] = placement.place(img, [city("Oslo", 100.5, 100.5)])
        self.assertNotEqual(move, (0, 0))
        self.assertTrue(placement.is_green(img, x + 7, y + 9))


if __name__ == "__main__":
    unittest.main()
