"""The packed zoom-picture format.

A picture is a 10-character header (3-digit width, 3-digit height, 4-digit
total length L counting the header) followed by L - 10 bytes of 2-bit codes,
most significant bits first: 0 black, 1 light grey, 2 green for a single
pixel, or 3 followed by a 2-bit colour and an 8-bit count for a run. Pixels
go bottom row first, left to right; runs may carry on into the rows above.
"""

BLACK, GREY, GREEN = 0, 1, 2

# A run costs 12 bits, a single pixel 2: runs pay off from 7 pixels on.
MIN_RUN = 7
MAX_RUN = 255


class FormatError(Exception):
    pass


def parse_header(data):
    """(width, height, total length) from the first 10 bytes."""
    head = bytes(data[:10])
    if len(head) < 10 or not head.isdigit():
        raise FormatError("picture header %r is not 10 digits" % head)
    return int(head[0:3]), int(head[3:6]), int(head[6:10])


class BitReader:
    """Reads the packed stream the way the program does: at or past the end
    of the packed bytes a read gives 0 and changes nothing; an 8-bit count
    that straddles the last byte takes its low bits from the byte after it,
    and a byte beyond the whole resource reads as 0."""

    def __init__(self, resource, length):
        self.res = resource
        self.length = length
        self.pos = 0
        self.off = 0

    def _byte(self, i):
        i += 10
        return self.res[i] if i < len(self.res) else 0

    def read(self, bits):
        if self.pos >= self.length:
            return 0
        cur = self._byte(self.pos)
        if bits == 2:
            v = (cur >> (6 - self.off)) & 3
            self.off += 2
            if self.off == 8:
                self.off = 0
                self.pos += 1
            return v
        if self.off == 0:
            self.pos += 1
            return cur
        v = ((cur << self.off) | (self._byte(self.pos + 1) >> (8 - self.off))) \
            & 0xFF
        self.pos += 1
        return v


def decode(resource):
    """Draw the picture as the program's Draw does, onto a grid.

    Returns (width, height, pixels, stats): pixels maps (column, row) with
    row 0 the top row to a colour code; stats holds the number of runs, of
    single pixels and of pixels drawn. Pixels drawn outside the picture raise
    FormatError, since on screen they would land beside it."""
    w, h, total = parse_header(resource)
    if w == 0 or h == 0:
        raise FormatError("picture has a zero size")
    length = total - 10
    if length < 0:
        raise FormatError("picture length %d is shorter than its header"
                          % total)
    px = {}
    reader = BitReader(resource, length)
    c = 0
    r = h - 1            # row from the top; starts at the bottom row
    runs = singles = drawn = colour3 = 0

    def put(col, row, code):
        if not (0 <= col < w and 0 <= row < h):
            raise FormatError("pixel (%d, %d) lies outside the %dx%d picture"
                              % (col, row, w, h))
        px[(col, row)] = code

    while reader.pos < length:
        code = reader.read(2)
        if code == 3:
            k = reader.read(2)
            n = reader.read(8)
            colour = GREEN if k == 3 else k
            colour3 += k == 3
            runs += 1
            drawn += n
            if c + n <= w:
                for i in range(n):
                    put(c + i, r, colour)
                c += n
            else:
                for i in range(c, w):
                    put(i, r, colour)
                left = n - (w - c)
                while left > 0:
                    r -= 1
                    step = min(left, w)
                    for i in range(step):
                        put(i, r, colour)
                    left -= step
                    c = step
        else:
            if c >= w:
                c = 0
                r -= 1
            put(c, r, code)
            c += 1
            singles += 1
            drawn += 1
    return w, h, px, {"runs": runs, "singles": singles, "drawn": drawn,
                      "colour3": colour3}


class _BitWriter:
    def __init__(self):
        self.bits = []

    def put(self, value, n):
        for i in range(n - 2, -1, -2):
            self.bits.append((value >> i) & 3)

    def nbits(self):
        return 2 * len(self.bits)

    def tobytes(self):
        out = bytearray()
        b = self.bits
        for i in range(0, len(b), 4):
            q = b[i:i + 4] + [0] * (4 - len(b[i:i + 4]))
            out.append((q[0] << 6) | (q[1] << 4) | (q[2] << 2) | q[3])
        return bytes(out)


def _items(stream):
    """Greedy split of a pixel sequence into items (is_run, colour, count)."""
    items = []
    i = 0
    n = len(stream)
    while i < n:
        j = i
        col = stream[i]
        while j < n and stream[j] == col:
            j += 1
        length = j - i
        while length >= MIN_RUN:
            take = min(length, MAX_RUN)
            if 0 < length - take < MIN_RUN:
                take = length - MIN_RUN      # leave a tail long enough to run
            items.append((True, col, take))
            length -= take
        items.extend([(False, col, 1)] * length)
        i = j
    return items


def encode(width, height, rows):
    """Pack a picture given as rows (top row first) of colour codes 0-2.

    The stream is made to end on a whole byte so that the decoder, which
    reads every 2-bit code up to the last byte, draws nothing beyond the
    last real pixel: the final run is shortened and the pixels it gives up
    are written singly. Returns the resource bytes (header, data, and zero
    padding to a multiple of 16 bytes, at least one zero byte)."""
    if not (0 < width < 1000 and 0 < height < 1000):
        raise FormatError("picture size %dx%d does not fit the header"
                          % (width, height))
    if len(rows) != height or any(len(r) != width for r in rows):
        raise FormatError("pixel rows do not match %dx%d" % (width, height))
    stream = []
    for row in reversed(rows):
        stream.extend(row)
    items = _items(stream)
    bits = sum(12 if run else 2 for run, _, _ in items)
    short = (8 - bits % 8) % 8 // 2      # 2-bit units missing to a byte
    if short:
        run, col, n = items[-1]
        if not run or n <= short:
            raise FormatError("the top row does not end in a run")
        items[-1] = (True, col, n - short)
        items.extend([(False, col, 1)] * short)
    wr = _BitWriter()
    for run, col, n in items:
        if run:
            wr.put(3, 2)
            wr.put(col, 2)
            wr.put(n, 8)
        else:
            wr.put(col, 2)
    data = wr.tobytes()
    total = 10 + len(data)
    if total > 9999:
        raise FormatError("packed picture of %d bytes does not fit the header"
                          % total)
    head = b"%03d%03d%04d" % (width, height, total)
    res = head + data
    pad = 16 - len(res) % 16
    return res + b"\0" * pad
