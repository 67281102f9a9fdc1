"""Writing and reading the facts text resources FACTS1 and FACTS2.

Resource: a 16-bit little-endian count N (the two count bytes included),
then N - 2 characters of records with nothing between them, then zero bytes
up to a multiple of 512.

Country record: "C", then counted texts name, languages, monetary unit,
area, extra ("1999"), colour ("0 128 0") and picture name, the span list
(count, one space, 9-character entries "%3d%3d%3d" of x-start, y, x-end)
and the city entries "." n "." name x " " y " " letter, n being the name's
length plus one. Water record: "W", counted name, colour ("0 0 255") and
span list. A counted text is its length, one space exactly when the text
begins with a digit, and the text.
"""

import struct

COUNTRY_COLOUR = "0 128 0"
WATER_COLOUR = "0 0 255"
EXTRA = "1999"
BLOCK = 512


class RecordError(Exception):
    pass


def counted(text):
    if any(ord(ch) < 32 or ord(ch) > 126 for ch in text):
        raise RecordError("text %r is not plain printable ASCII" % text)
    return "%d%s%s" % (len(text), " " if text[:1].isdigit() else "", text)


def span_list(spans):
    out = ["%d " % len(spans)]
    for x1, y, x2 in spans:
        if not all(0 <= v <= 999 for v in (x1, y, x2)):
            raise RecordError("span %r does not fit three digits"
                              % ((x1, y, x2),))
        out.append("%3d%3d%3d" % (x1, y, x2))
    return "".join(out)


def city_entry(name, x, y, letter):
    if letter not in ("l", "r"):
        raise RecordError("alignment letter %r" % letter)
    if "." in name[:1] or any(ord(ch) < 32 or ord(ch) > 126 for ch in name):
        raise RecordError("city name %r" % name)
    return ".%d.%s%d %d %s" % (len(name) + 1, name, x, y, letter)


def country_record(name, languages, money, area, picture, spans, cities):
    """cities: (name, x, y, letter), capital first, then the largest city
    (the capital's entry again when it is the largest)."""
    return ("C" + counted(name) + counted(languages) + counted(money)
            + counted(area) + counted(EXTRA) + counted(COUNTRY_COLOUR)
            + counted(picture) + span_list(spans)
            + "".join(city_entry(*c) for c in cities))


def water_record(name, spans):
    return "W" + counted(name) + counted(WATER_COLOUR) + span_list(spans)


def resource(records):
    text = "".join(records).encode("ascii")
    n = 2 + len(text)
    if n > 0xFFFF:
        raise RecordError("facts text of %d bytes does not fit its count" % n)
    data = struct.pack("<H", n) + text
    pad = (-len(data)) % BLOCK
    return data + b"\0" * pad


# ---------------------------------------------------------------- reading

class _Stream:
    """Character stream with the extraction rules of the program's loader."""

    def __init__(self, text):
        self.t = text
        self.i = 0

    def eof(self):
        return self.i >= len(self.t)

    def peek(self):
        return self.t[self.i] if self.i < len(self.t) else None

    def get(self):
        if self.i >= len(self.t):
            raise RecordError("text ends early at %d" % self.i)
        ch = self.t[self.i]
        self.i += 1
        return ch

    def number(self):
        while self.peek() is not None and self.peek() in " \t\r\n\v\f":
            self.i += 1
        start = self.i
        if self.peek() in ("+", "-"):
            self.i += 1
        while self.peek() is not None and self.peek().isdigit():
            self.i += 1
        digits = self.t[start:self.i]
        if not digits.lstrip("+-"):
            raise RecordError("number expected at %d: %r"
                              % (start, self.t[start:start + 12]))
        return int(digits)

    def word(self):
        while self.peek() is not None and self.peek() in " \t\r\n\v\f":
            self.i += 1
        if self.peek() is None:
            raise RecordError("letter expected at end of text")
        return self.get()

    def counted(self):
        n = self.number()
        if self.peek() == " ":
            self.i += 1
        out = []
        for _ in range(n):
            if self.peek() in (None, "\n"):
                break
            out.append(self.get())
        if len(out) != n:
            raise RecordError("counted text cut short at %d" % self.i)
        return "".join(out)

    def spans(self):
        k = self.number()
        if self.peek() == " ":
            self.i += 1
        spans = []
        for _ in range(k):
            entry = self.t[self.i:self.i + 9]
            if len(entry) != 9:
                raise RecordError("span list cut short at %d" % self.i)
            try:
                spans.append(tuple(int(entry[j:j + 3]) for j in (0, 3, 6)))
            except ValueError:
                raise RecordError("bad span entry %r at %d" % (entry, self.i))
            self.i += 9
        return spans

    def city(self):
        n = self.number()
        if self.peek() == " ":
            self.i += 1
        if self.peek() == ".":
            self.i += 1
            n -= 1
        name = self.t[self.i:self.i + n]
        self.i += n
        x = self.number()
        y = self.number()
        letter = self.word()
        return name, x, y, letter


def parse(data):
    """Read a facts resource as the program does; returns the records as
    dicts. Raises RecordError where the program's reading would stop."""
    if len(data) < 2:
        raise RecordError("resource shorter than its count")
    n = struct.unpack("<H", data[:2])[0]
    if n < 2 or n > len(data):
        raise RecordError("count %d does not fit a resource of %d bytes"
                          % (n, len(data)))
    s = _Stream(data[2:n].decode("latin-1"))
    out = []
    while not s.eof():
        kind = s.get()
        if kind == "C":
            rec = {"kind": "C", "name": s.counted(), "languages": s.counted(),
                   "money": s.counted(), "area": s.counted(),
                   "extra": s.counted(), "colour": s.counted(),
                   "picture": s.counted(), "spans": s.spans(), "cities": []}
            while s.peek() == "." and not s.eof():
                s.get()
                rec["cities"].append(s.city())
            out.append(rec)
        elif kind == "W":
            out.append({"kind": "W", "name": s.counted(),
                        "colour": s.counted(), "spans": s.spans()})
    return out, n


def merged_cities(rec):
    """The cities the program keeps: the second entry is dropped when it
    repeats the first one's name. Returns (name, x, y, letter, flags)."""
    out = []
    for i, c in enumerate(rec["cities"]):
        flags = 1 if i == 0 else 2 if i == 1 else 0
        if i == 1 and out and out[0][0] == c[0]:
            out[0] = out[0][:4] + (out[0][4] | 2,)
            continue
        out.append(tuple(c) + (flags,))
    return out
