"""Reading and writing gettext catalogues (po/*.po) line by line, so that a tool that changes
one entry leaves every other line exactly as msgmerge wrote it; and reading the tab-separated
tables the tools keep beside them."""

import os
import re

PO_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                       "..", "po"))


class CatalogueError(Exception):
    pass


def unquote(s):
    s = s.strip()
    if len(s) < 2 or s[0] != '"' or s[-1] != '"':
        raise CatalogueError("a quoted string expected: %s" % s)
    out, i = [], 1
    while i < len(s) - 1:
        c = s[i]
        if c == "\\" and i + 1 < len(s) - 1:
            i += 1
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(s[i], "\\" + s[i]))
        else:
            out.append(c)
        i += 1
    return "".join(out)


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace(
        "\t", "\\t") + '"'


class Entry:
    """One entry of a catalogue: its lines, with the places of its keywords."""

    def __init__(self, lines):
        self.lines = lines
        self.fields = {}  # keyword -> (first line, last line + 1)
        keyword = None
        for i, line in enumerate(lines):
            if line.startswith("#"):
                keyword = None
                continue
            if line.startswith('"') and keyword:
                start, _ = self.fields[keyword]
                self.fields[keyword] = (start, i + 1)
                continue
            m = re.match(r"(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?) ", line)
            if not m:
                raise CatalogueError("an unreadable line in a catalogue: %s" % line)
            keyword = m.group(1)
            self.fields[keyword] = (i, i + 1)

    def text(self, keyword):
        if keyword not in self.fields:
            return None
        start, end = self.fields[keyword]
        first = self.lines[start][len(keyword) + 1:]
        return "".join(unquote(x) for x in [first] + self.lines[start + 1:end])

    @property
    def key(self):
        return self.text("msgctxt"), self.text("msgid")

    def fuzzy(self):
        return any(line.startswith("#,") and "fuzzy" in line for line in self.lines)

    def translation(self):
        """The msgstr, where it is one a program would use (not fuzzy), else None."""
        found = self.text("msgstr")
        return found if found and not self.fuzzy() else None


def split_entries(text):
    """The catalogue's text as a list of blocks: each an Entry, or a list of lines that are no
    entry (obsolete entries, blank lines)."""
    blocks, current = [], []

    def close():
        if current:
            is_entry = any(not line.startswith("#") for line in current)
            blocks.append(Entry(list(current)) if is_entry else list(current))
        current.clear()

    lines = text.split("\n")
    trailing = lines[-1] == ""
    if trailing:
        lines.pop()
    for line in lines:
        if line == "":
            close()
            blocks.append([""])
        else:
            current.append(line)
    close()
    return blocks, trailing


def join_entries(blocks, trailing):
    lines = []
    for block in blocks:
        lines.extend(block.lines if isinstance(block, Entry) else block)
    return "\n".join(lines) + ("\n" if trailing else "")


def template_keys(path=os.path.join(PO_DIR, "tarnwick.pot")):
    """The (context, msgid) of every entry of the template."""
    with open(path, encoding="utf-8") as f:
        blocks, _ = split_entries(f.read())
    return [b.key for b in blocks if isinstance(b, Entry) and b.key[1]]


def linguas():
    """The codes of the catalogues the build takes."""
    with open(os.path.join(PO_DIR, "LINGUAS"), encoding="utf-8") as f:
        return [w for line in f for w in line.split("#")[0].split()]


def translations(path, context):
    """{msgid: msgstr} of the entries of one context that a catalogue translates (none fuzzy)."""
    with open(path, encoding="utf-8") as f:
        blocks, _ = split_entries(f.read())
    out = {}
    for b in blocks:
        if isinstance(b, Entry) and b.key[0] == context and b.translation() is not None:
            out[b.key[1]] = b.translation()
    return out


def tab_separated(path):
    """(line number, fields) of each line of a tab-separated table that is neither empty nor a
    comment (#)."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield number, line.split("\t")
