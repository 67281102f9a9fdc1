"""Where a country's cities and their labels go in its zoom picture.

A city's record position (x, y) is the anchor of its mark: the dot (14 x 14,
the capital's star 15 x 15) has its top-left corner at (x, y + 2), so the
dot's centre is (x + 7, y + 9). Positions are picture coordinates: column x
is the picture's column x, and row y is the picture's row y - 1 counted from
its top row (row 0 of picture coordinates is the display row just above
the picture).

The details view draws a label whose text is w x h pixels as a box with a
one-pixel black frame, filled white, two columns apart from the dot, on its
right for the side "l" and on its left for "r", as the facts records place
it. A language's names may also stand two rows apart from the dot, above it
for "a" and below it for "b": the box centred over the dot, or shifted
along by a number of columns written after the letter ("a-12" twelve
columns to the left, "b+5" five to the right), never so far that the dot
leaves the box's columns. The box keeps margins of
white between the text's cell and the frame: a column on either side and no
row above or below (w + 4 columns wide, and beside the dot on the rows y - 1
to y + h),
and more where the text's ink reaches further (an accent over a capital, a
cedilla, a last letter's overhang), so that a pixel of white lies between
the ink and the frame all round. No English name reaches there.

Placement depends on the picture, the cities' projected places and the
sizes of their labels' texts as the program measures them, nothing else: a
label in any language is placed by the same call with its own text and
size.
"""

import math
import re
from collections import namedtuple

from facts import textwidth
from zoom.packed import BLACK, GREEN

DOT = 14
MARK = 15               # the star is the larger mark
LABEL_GAP = 2           # columns between the dot and the label's frame
PAD = 1                 # white between the text and the frame
MAX_MOVE = 4            # pixels, Euclidean
LETTERS = ("l", "r")    # the records' sides: right of the dot, left of it
ACROSS = ("a", "b")     # a language's names also: above it, below it
SIDES = LETTERS + ACROSS
# Every dot is plainly its own label's: a label's own dot is two pixels
# beside it, another city's mark stands at least SIDE_GAP pixels from it
# where it faces the label as its own dot does (on the rows a label beside
# its dot spans; anywhere round a label above or below its dot, whose dot
# may stand under any part of it), and at least CLEAR pixels from it
# anywhere else.
SIDE_GAP = 8
CLEAR = 3
# An outline may meet a label's frame where it crosses it, not along it.
MAX_ALONG = 6

# The details view: pictures are centred in the band from display column
# 240, 400 wide; the frame's inner edge is display column 636, which a wide
# picture reaches. A label keeps at least one pixel of the frame's grey.
BAND_LEFT, BAND_WIDTH = 240, 400
FRAME_EDGE = 636

# costs
COST_RIGHT_SIDE = 1     # prefer the label right of the dot
COST_ACROSS = 8         # a label above or below its dot, rather than beside
COST_SHIFT = 0.25       # per column such a label is shifted from centred
COST_MARKS_TOUCH = 20
COST_MOVE = 6           # per pixel moved
COST_LAKE_PIXEL = 0.1   # per pixel of a lake a label hides
COST_INK_PIXEL = 2      # per pixel of an outline touching a label
COST_NEAR = 2           # per pixel another city's mark is nearer than
NEAR = 12               # this to a label
COST_LEAVE = 60         # a city leaving the spot it is asked to keep


class PlacementError(Exception):
    pass


# A label's text as its box holds it: the text's extent w x h and the white
# the box keeps between that cell and its frame on each side.
Label = namedtuple("Label", "w h left right top bottom")


def label_size(w, h, ink=None):
    """The Label of a text w x h pixels whose ink lies at ink (left, top,
    right, bottom, inclusive, relative to the top-left of its cell; None for
    none)."""
    if ink is None:
        return Label(w, h, PAD, PAD, 0, 0)
    return Label(w, h, max(PAD, 1 - ink[0]), max(PAD, ink[2] + 2 - w),
                 max(0, 1 - ink[1]), max(0, ink[3] + 2 - h))


def measured(text):
    """The Label of a text as the program measures and draws it."""
    return label_size(*textwidth.extent(text), textwidth.ink(text))


def side_of(text):
    """(letter, shift) of a side as the labels file writes it: "l", "r",
    "a", "b", or "a" or "b" with a signed shift ("a-12", "b+5"); None for
    anything else."""
    m = re.fullmatch(r"([lrab])(?:([+-][0-9]{1,3}))?", text)
    if not m or (m.group(2) and m.group(1) in LETTERS):
        return None
    return m.group(1), int(m.group(2) or 0)


def side_text(letter, shift=0):
    """The side's text: the letter, and the shift where there is one."""
    return letter if not shift else "%s%+d" % (letter, shift)


def box_width(size):
    return size.w + size.left + size.right + 2


def shifts(size):
    """(least, most) shift of a label above or below its dot that keeps the
    dot within the box's columns: none for a box narrower than the dot."""
    width = box_width(size)
    if width <= DOT:
        return 0, 0
    centred = (DOT - width) // 2
    return DOT - width - centred, -centred


def label_box(x, y, side, size):
    """The label's drawn box (left, top, right, bottom), all inclusive, for
    a text of the Label size on the side (a text of side_of)."""
    letter, shift = side_of(side)
    width = box_width(size)
    height = size.h + size.top + size.bottom + 2
    if letter in ACROSS:
        least, most = shifts(size)
        left = x + (DOT - width) // 2 + min(max(shift, least), most)
        top = y - height if letter == "a" else y + 2 + DOT + LABEL_GAP
        return left, top, left + width - 1, top + height - 1
    top, bottom = y - 1 - size.top, y + size.h + size.bottom
    if letter == "l":
        left = x + DOT + LABEL_GAP
        return left, top, left + width - 1, bottom
    right = x - LABEL_GAP - 1
    return right - width + 1, top, right, bottom


def text_left(x, side, size):
    """The text's first column inside its box."""
    return label_box(x, 0, side, size)[0] + 1 + size.left


def text_top(y, side, size):
    """The text's first row: the record's y for a label beside its dot."""
    return label_box(0, y, side, size)[1] + 1 + size.top


def mark_box(x, y):
    return x, y + 2, x + MARK - 1, y + 2 + MARK - 1


def overlaps(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def gap(a, b):
    """Pixels between two boxes (0 when they touch or overlap)."""
    dx = max(0, b[0] - a[2] - 1, a[0] - b[2] - 1)
    dy = max(0, b[1] - a[3] - 1, a[1] - b[3] - 1)
    return math.hypot(dx, dy)


def foreign_gap_ok(label, mark, side="l"):
    """Whether another city's mark stands far enough from a label on the
    side (of its own dot) for the label to read as its own dot's."""
    facing = side[0] in ACROSS or (label[1] <= mark[3] and mark[1] <= label[3])
    return gap(label, mark) >= (SIDE_GAP if facing else CLEAR)


def grow(box, n=1):
    return box[0] - n, box[1] - n, box[2] + n, box[3] + n


def between(label, mark):
    """What lies between a label's frame and its own mark: the columns
    between them on the rows they share, for a label beside the mark; the
    rows between them on the columns they share, for one above or below
    it."""
    top, bottom = max(label[1], mark[1]), min(label[3], mark[3])
    if label[0] > mark[2]:
        return mark[2] + 1, top, label[0] - 1, bottom
    if label[2] < mark[0]:
        return label[2] + 1, top, mark[0] - 1, bottom
    left, right = max(label[0], mark[0]), min(label[2], mark[2])
    if label[1] > mark[3]:
        return left, mark[3] + 1, right, label[1] - 1
    return left, label[3] + 1, right, mark[1] - 1


def is_green(img, cx, cy):
    """Whether the picture pixel at picture coordinates (cx, cy) is green."""
    h, w = len(img), len(img[0])
    r = cy - 1
    return 0 <= cx < w and 0 <= r < h and img[r][cx] == GREEN


def picture_left(pw):
    """The display column of a picture's left column."""
    return BAND_LEFT + (BAND_WIDTH - pw) // 2


def frame_limit(pw):
    """The last picture column clear of the frame, in a picture pw wide."""
    return FRAME_EDGE - 2 - picture_left(pw)


def right_limit(pw):
    """The last picture column a label may use in a picture pw wide."""
    return min(pw - 1, frame_limit(pw))


def inside(box, pw, ph):
    return box[0] >= 0 and box[2] <= pw and box[1] >= 1 and box[3] <= ph


def label_fits(box, pw, ph):
    """A label lies in the picture, clear of the frame."""
    return inside(box, pw, ph) and box[2] <= right_limit(pw)


def projected_centre(px, py):
    """Dot centre in picture coordinates for an image point."""
    return int(math.floor(px)), int(math.floor(py)) + 1


def _black(img, x, y):
    r = y - 1
    return 0 <= r < len(img) and 0 <= x < len(img[0]) and img[r][x] == BLACK


def ink_near(img, label, mark):
    """Where the picture's outlines (coast, borders, lake shores) meet a
    label in a way that reads as part of it: a stretch of outline running
    along the label's frame, under it or just outside it, or between the
    label and its own mark, for more than MAX_ALONG pixels. A line that
    only crosses the label, or passes between it and a coastal city's dot,
    meets it in a few. Returns the (x, y) of the offending pixels in
    picture coordinates."""
    x0, y0, x1, y1 = label
    g0, gy0, g1, gy1 = between(label, mark)

    def across(x, y, dx, dy):
        # the frame's pixel and those beyond it: one, or the whole gap to
        # the mark where the label faces it
        if g0 <= x + dx <= g1 and gy0 <= y + dy <= gy1:
            if dx:
                return [(x, y)] + [(c, y) for c in range(g0, g1 + 1)]
            return [(x, y)] + [(x, r) for r in range(gy0, gy1 + 1)]
        return [(x, y), (x + dx, y + dy)]

    sides = [[across(x, y0, 0, -1) for x in range(x0, x1 + 1)],
             [across(x, y1, 0, 1) for x in range(x0, x1 + 1)],
             [across(x0, y, -1, 0) for y in range(y0, y1 + 1)],
             [across(x1, y, 1, 0) for y in range(y0, y1 + 1)]]
    out = []
    for side in sides:
        run = []
        for pixels in side + [[]]:
            hit = [p for p in pixels if _black(img, *p)]
            if hit:
                run.append(hit)
                continue
            if len(run) > MAX_ALONG:
                out += [p for hit in run for p in hit]
            run = []
    return out


def ink_touching(img, label, mark):
    """How many pixels of the picture's outlines touch a label from outside
    its frame or stand between it and its own mark."""
    x0, y0, x1, y1 = grow(label)
    ring = [(x, y) for x in range(x0, x1 + 1) for y in (y0, y1)] + \
        [(x, y) for y in range(y0 + 1, y1) for x in (x0, x1)]
    g0, gy0, g1, gy1 = between(label, mark)
    gap_ = [(x, y) for y in range(gy0, gy1 + 1) for x in range(g0, g1 + 1)]
    return sum(1 for p in set(ring + gap_) if _black(img, *p))


def _covered(lake_sums, box):
    """Lake pixels under a label box (picture coordinates), from the summed
    area table of the lake mask."""
    if lake_sums is None:
        return 0
    x0, y0, x1, y1 = box
    r0, r1 = max(0, y0 - 1), max(0, y1)          # picture row y: image y - 1
    c0, c1 = max(0, x0), max(0, x1 + 1)
    s = lake_sums
    r1, c1 = min(r1, len(s) - 1), min(c1, len(s[0]) - 1)
    if r1 <= r0 or c1 <= c0:
        return 0
    return s[r1][c1] - s[r0][c1] - s[r1][c0] + s[r0][c0]


def _sums(mask):
    """Summed area table: s[r][c] = lake pixels in rows < r, columns < c."""
    h, w = len(mask), len(mask[0])
    s = [[0] * (w + 1) for _ in range(h + 1)]
    for r in range(h):
        run = 0
        row, above, out = mask[r], s[r], s[r + 1]
        for c in range(w):
            run += 1 if row[c] else 0
            out[c + 1] = above[c + 1] + run
    return s


def side_texts(size, letters):
    """The sides a label of the Label size may take among the letters: a
    label above or below its dot centred over it, or shifted halfway or all
    the way to either end."""
    out = []
    for letter in letters:
        if letter in LETTERS:
            out.append(letter)
            continue
        least, most = shifts(size)
        for shift in sorted({0, least // 2, least, -(-most // 2), most},
                            key=lambda s: (abs(s), s)):
            out.append(side_text(letter, shift))
    return out


def side_cost(side):
    letter, shift = side_of(side)
    if letter in ACROSS:
        return COST_ACROSS + COST_SHIFT * abs(shift)
    return COST_RIGHT_SIDE if letter == "r" else 0


def _options(img, size, cx0, cy0, allow_moves, lake_sums=None, keep=None,
             letters=LETTERS):
    ph, pw = len(img), len(img[0])
    sides = side_texts(size, letters)
    cands = []
    for dy in range(-MAX_MOVE, MAX_MOVE + 1):
        for dx in range(-MAX_MOVE, MAX_MOVE + 1):
            d2 = dx * dx + dy * dy
            if d2 > MAX_MOVE * MAX_MOVE:
                continue
            cands.append((d2, dy, dx))
    cands.sort()
    out = []
    first_green = None
    for d2, dy, dx in cands:
        cx, cy = cx0 + dx, cy0 + dy
        if not is_green(img, cx, cy):
            continue
        if first_green is None:
            first_green = d2
        if not allow_moves and d2 > first_green:
            break
        x, y = cx - 7, cy - 9
        mb = mark_box(x, y)
        if not inside(mb, pw, ph):
            continue
        for side in sides:
            lb = label_box(x, y, side, size)
            if not label_fits(lb, pw, ph) or ink_near(img, lb, mb):
                continue
            cost = COST_MOVE * d2 ** 0.5 + side_cost(side) + \
                COST_LAKE_PIXEL * _covered(lake_sums, lb) + \
                COST_INK_PIXEL * ink_touching(img, lb, mb)
            if keep is not None and keep != (x, y, side):
                cost += COST_LEAVE
            reach = (min(lb[0], mb[0]), min(lb[1], mb[1]),
                     max(lb[2], mb[2]), max(lb[3], mb[3]))
            out.append((cost, x, y, side, lb, mb, (dx, dy), reach))
    out.sort(key=lambda o: (o[0], o[6][1], o[6][0], o[3]))
    return out


def pair_cost(a, b):
    """The cost of two placed cities side by side, or None where they
    cannot stand so: labels apart by a pixel at least, no mark under or
    beside another city's label, no mark on another."""
    ra, rb = a[7], b[7]
    if rb[0] - ra[2] > NEAR or ra[0] - rb[2] > NEAR or \
            rb[1] - ra[3] > NEAR or ra[1] - rb[3] > NEAR:
        return 0
    if gap(a[4], b[4]) < 1:
        return None
    if not (foreign_gap_ok(a[4], b[5], a[3]) and
            foreign_gap_ok(b[4], a[5], b[3])) or overlaps(a[5], b[5]):
        return None
    near = min(gap(a[4], b[5]), gap(b[4], a[5]))
    c = COST_NEAR * max(0, NEAR - near)
    if gap(a[5], b[5]) < 1:
        c += COST_MARKS_TOUCH
    return c


def _consistent(n, pair, sizes):
    """Whether every city keeps an option once the options that no option of
    some other city allows beside them are dropped, again and again: where
    one is left with none, no choice can stand (a quick answer for crowded
    pictures, where the search would look long for nothing)."""
    alive = [set(range(k)) for k in sizes]

    def allowed(i, j, a, b):
        return (pair[(i, j)][a][b] if (i, j) in pair else
                pair[(j, i)][b][a]) is not None

    changed = True
    while changed:
        changed = False
        for i in range(n):
            for j in range(n):
                if (i, j) not in pair and (j, i) not in pair:
                    continue
                dead = {a for a in alive[i]
                        if not any(allowed(i, j, a, b) for b in alive[j])}
                if dead:
                    alive[i] -= dead
                    changed = True
                    if not alive[i]:
                        return False
    return True


def _reach(opts):
    """The box round every label and mark of a city's options."""
    return (min(o[7][0] for o in opts), min(o[7][1] for o in opts),
            max(o[7][2] for o in opts), max(o[7][3] for o in opts))


def _solve(opts, limit=200000):
    """The cheapest choice of one option per city that every pair allows,
    by a search that takes the most constrained city first and drops, after
    each choice, the options of the cities still open that it rules out.
    Among choices of equal cost the first in the options' own order wins.
    Returns (choice or None, cost)."""
    n = len(opts)
    order = sorted(range(n), key=lambda i: (len(opts[i]), i))
    # pair[(i, j)][a][b]: the cost of option a of city i beside option b of
    # city j, None where they cannot stand together; cities too far apart
    # for any of their options to meet have no entry, every pair of their
    # options standing together at no cost
    reach = [_reach(o) for o in opts]
    pair = {}
    for ai, i in enumerate(order):
        for j in order[ai + 1:]:
            if gap(reach[i], reach[j]) < NEAR:
                pair[(i, j)] = [[pair_cost(a, b) for b in opts[j]]
                                for a in opts[i]]
    if not _consistent(n, pair, [len(o) for o in opts]):
        return None, float("inf")
    best = [None, float("inf")]
    chosen = {}
    nodes = [0]

    def dfs(k, cost, open_):
        # open_: {city: {option index: cost so far}} of the cities after k
        nodes[0] += 1
        if nodes[0] > limit:
            return
        if k == n:
            if cost < best[1]:
                best[0], best[1] = dict(chosen), cost
            return
        i = order[k]
        here = open_[i]
        rest = order[k + 1:]
        for a in sorted(here, key=lambda a: (here[a], a)):
            c = cost + here[a]
            if c >= best[1]:
                break
            nxt = {}
            bound = c
            for j in rest:
                row = pair[(i, j)][a] if (i, j) in pair else None
                dom = open_[j] if row is None else \
                    {b: v + row[b] for b, v in open_[j].items()
                     if row[b] is not None}
                if not dom:
                    break
                nxt[j] = dom
                bound += min(dom.values())
            else:
                if bound < best[1]:
                    chosen[i] = a
                    dfs(k + 1, c, nxt)
                    del chosen[i]

    dfs(0, 0.0, {i: {a: o[0] for a, o in enumerate(opts[i])}
                 for i in range(n)})
    if best[0] is None:
        return None, best[1]
    return [opts[i][best[0][i]] for i in range(n)], best[1]


def _all_options(img, cities, lake_sums, keep, allow, letters):
    """Each city's options, or None where one city has none."""
    opts = _each_options(img, cities, lake_sums, keep, allow, letters)
    return None if not all(opts) else opts


def _each_options(img, cities, lake_sums, keep, allow, letters):
    opts = []
    for i, (_, size, px, py) in enumerate(cities):
        cx, cy = projected_centre(px, py)
        opts.append(_options(img, size, cx, cy, allow, lake_sums,
                             None if keep is None else keep[i], letters))
    return opts


def crowded(img, cities, lakes=None, keep=None, letters=LETTERS):
    """Where place finds no room, the cities it finds none for, as indices:
    a city whose label has no spot at all on its own; else the cities any
    of which, left out, leaves room for the others (the labels that cannot
    stand together); else every city."""
    lake_sums = _sums(lakes) if lakes is not None else None
    opts = _each_options(img, cities, lake_sums, keep, True, letters)
    alone = [i for i, o in enumerate(opts) if not o]
    if alone:
        return alone
    out = [i for i in range(len(opts))
           if _solve(opts[:i] + opts[i + 1:])[0] is not None]
    return out or list(range(len(cities)))


def place(img, cities, lakes=None, keep=None, letters=LETTERS):
    """img: the picture's rows of colour codes, top first; cities: list of
    (label text, its Label as the program measures it (measured), px, py),
    px and py the city's place in image coordinates, capital first; lakes:
    None or rows of booleans, the lakes' pixels, which a label rather
    leaves in sight. The text only names the city in an error. keep: None,
    or the (x, y, side) of each city as another language has it, which a
    city leaves only where the labels need it. letters: the sides a label
    may take (SIDES: above and below its dot too), the records' two unless
    asked.

    Returns a list of (x, y, side, (dx, dy)) in the same order, side a text
    of side_of, dx, dy the move from the projected dot centre."""
    lake_sums = _sums(lakes) if lakes is not None else None
    # Spots to keep may be moved ones: those are among the moves only.
    for allow in (False, True) if keep is None else (True,):
        opts = _all_options(img, cities, lake_sums, keep, allow, letters)
        if opts is not None:
            sol, cost = _solve(opts)
            if sol is not None:
                return [(o[1], o[2], o[3], o[6]) for o in sol]
    names = ", ".join(c[0] for c in cities)
    raise PlacementError("no place for the cities %s within %d pixels of "
                         "their projected places" % (names, MAX_MOVE))
