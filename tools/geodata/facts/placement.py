"""Where a country's cities and their labels go in its zoom picture.

A city's record position (x, y) is the anchor of its mark: the dot (14 x 14,
the capital's star 15 x 15) has its top-left corner at (x, y + 2), so the
dot's centre is (x + 7, y + 9). Positions are picture coordinates: column x
is the picture's column x, and row y is the picture's row y - 1 counted from
its top row (row 0 of picture coordinates is the display row just above
the picture).

The label box of a city whose name is w pixels wide spans the rows y - 1 to
y + h + 1 and, for the letter "l" (name right of the dot), the columns
x + 14 to x + 14 + w + 2; for "r" (name left of the dot) x - w - 2 to
x - 2. Widths are taken two pixels wider than measured.
"""

from facts import textwidth
from zoom.packed import GREEN

DOT = 14
MARK = 15               # the star is the larger mark
WIDTH_SLACK = 2
MAX_MOVE = 4            # pixels, Euclidean
LETTERS = ("l", "r")

# costs
COST_RIGHT_SIDE = 1     # prefer the label right of the dot
COST_COVERS_MARK = 40   # a label over another city's mark hides it
COST_MARKS_TOUCH = 20
COST_MOVE = 6           # per pixel moved
COST_LAKE_PIXEL = 0.1   # per pixel of a lake a label hides


class PlacementError(Exception):
    pass


def label_size(name):
    w, h = textwidth.extent(name)
    return w + WIDTH_SLACK, h


def label_box(x, y, letter, w, h):
    """(left, top, right, bottom), all inclusive as the checks count them."""
    if letter == "l":
        return x + DOT, y - 1, x + DOT + w + 2, y + h + 1
    return x - w - 2, y - 1, x - 2, y + h + 1


def mark_box(x, y):
    return x, y + 2, x + MARK - 1, y + 2 + MARK - 1


def overlaps(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def is_green(img, cx, cy):
    """Whether the picture pixel at picture coordinates (cx, cy) is green."""
    h, w = len(img), len(img[0])
    r = cy - 1
    return 0 <= cx < w and 0 <= r < h and img[r][cx] == GREEN


def inside(box, pw, ph):
    return box[0] >= 0 and box[2] <= pw and box[1] >= 1 and box[3] <= ph


def projected_centre(px, py):
    """Dot centre in picture coordinates for an image point."""
    import math
    return int(math.floor(px)), int(math.floor(py)) + 1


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


def _options(img, name, cx0, cy0, pw, ph, allow_moves, lake_sums=None):
    w, h = label_size(name)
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
        for letter in LETTERS:
            lb = label_box(x, y, letter, w, h)
            if not inside(lb, pw, ph):
                continue
            cost = COST_MOVE * d2 ** 0.5 + \
                COST_LAKE_PIXEL * _covered(lake_sums, lb)
            if letter == "r":
                cost += COST_RIGHT_SIDE
            out.append((cost, x, y, letter, lb, mb, (dx, dy)))
    out.sort(key=lambda o: (o[0], o[6][1], o[6][0], o[3]))
    return out


def _solve(opts, limit=400000):
    n = len(opts)
    best = [None, float("inf")]
    chosen = [None] * n
    nodes = [0]

    def pair_cost(a, b):
        if overlaps(a[4], b[4]):
            return None
        c = 0
        if overlaps(a[4], b[5]):
            c += COST_COVERS_MARK
        if overlaps(b[4], a[5]):
            c += COST_COVERS_MARK
        if overlaps(a[5], b[5]):
            c += COST_MARKS_TOUCH
        return c

    def dfs(i, cost):
        nodes[0] += 1
        if nodes[0] > limit:
            return
        if cost >= best[1]:
            return
        if i == n:
            best[0] = list(chosen)
            best[1] = cost
            return
        for o in opts[i]:
            c = cost + o[0]
            if c >= best[1]:
                break
            ok = True
            for j in range(i):
                pc = pair_cost(o, chosen[j])
                if pc is None:
                    ok = False
                    break
                c += pc
            if ok and c < best[1]:
                chosen[i] = o
                dfs(i + 1, c)
        chosen[i] = None

    dfs(0, 0.0)
    return best[0], best[1]


def place(img, cities, lakes=None):
    """cities: list of (name, px, py) in image coordinates, capital first;
    lakes: None or rows of booleans, the lakes' pixels, which a label
    rather leaves in sight.

    Returns a list of (x, y, letter, (dx, dy)) in the same order, dx, dy
    the move from the projected dot centre."""
    ph, pw = len(img), len(img[0])
    lake_sums = _sums(lakes) if lakes is not None else None
    for allow in (False, True):
        opts = []
        for name, px, py in cities:
            cx, cy = projected_centre(px, py)
            o = _options(img, name, cx, cy, pw, ph, allow, lake_sums)
            if not o:
                break
            opts.append(o)
        else:
            sol, cost = _solve(opts)
            if sol is not None:
                return [(o[1], o[2], o[3], o[6]) for o in sol]
    names = ", ".join(c[0] for c in cities)
    raise PlacementError("no place for the cities %s within %d pixels of "
                         "their projected places" % (names, MAX_MOVE))
