#!/usr/bin/env python3
"""Writes apt source entries (deb822) for the source packages of this machine's own release,
derived from the binary entries apt already uses, to a scratch file; the machine's own files
are only read.

    deb_src.py OUT.sources [APT_ETC]

An entry is kept when one of its suites is the release's codename or one of its updates
(bookworm, bookworm-updates, bookworm-security, ...): other archives (a vendor's packages)
often carry no sources. Exits 1 when no entry is found.
"""
import glob
import os
import re
import sys


def codename(etc_os_release="/etc/os-release"):
    with open(etc_os_release, encoding="utf-8") as f:
        for line in f:
            key, _, value = line.strip().partition("=")
            if key == "VERSION_CODENAME":
                return value.strip('"')
    return ""


def stanzas(text):
    """The deb822 paragraphs of a .sources file as dicts (keys lower-cased)."""
    out = []
    for block in re.split(r"\n\s*\n", text):
        fields, key = {}, None
        for line in block.splitlines():
            if line.startswith("#") or not line.strip():
                continue
            if line[0] in " \t" and key:
                fields[key] += " " + line.strip()
                continue
            key, _, value = line.partition(":")
            key = key.strip().lower()
            fields[key] = value.strip()
        if fields:
            out.append(fields)
    return out


def one_line_entries(text):
    """The 'deb [options] uri suite component...' lines of a .list file as dicts."""
    out = []
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        m = re.match(r"^deb\s+(?:\[([^\]]*)\]\s+)?(\S+)\s+(\S+)\s*(.*)$", line)
        if not m:
            continue
        options, uri, suite, components = m.groups()
        fields = {"types": "deb", "uris": uri, "suites": suite, "components": components}
        for opt in (options or "").split():
            key, _, value = opt.partition("=")
            if key == "signed-by":
                fields["signed-by"] = value
        out.append(fields)
    return out


def source_entries(etc, release):
    entries = []
    lists = [os.path.join(etc, "sources.list")] + sorted(
        glob.glob(os.path.join(etc, "sources.list.d", "*.list")))
    for path in lists:
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                entries += one_line_entries(f.read())
    for path in sorted(glob.glob(os.path.join(etc, "sources.list.d", "*.sources"))):
        with open(path, encoding="utf-8") as f:
            entries += stanzas(f.read())
    wanted = re.compile(r"^%s(-[a-z]+)?$" % re.escape(release))
    out = []
    for e in entries:
        if "deb" not in e.get("types", "").split() or e.get("enabled", "yes") == "no":
            continue
        suites = [s for s in e.get("suites", "").split() if wanted.match(s)]
        if not suites or not e.get("uris"):
            continue
        lines = ["Types: deb-src", "URIs: " + e["uris"], "Suites: " + " ".join(suites),
                 "Components: " + (e.get("components") or "main")]
        if e.get("signed-by"):
            lines.append("Signed-By: " + e["signed-by"])
        out.append("\n".join(lines) + "\n")
    return out


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    etc = sys.argv[2] if len(sys.argv) > 2 else "/etc/apt"
    release = codename()
    entries = source_entries(etc, release) if release else []
    if not entries:
        print("deb_src: no apt entry for the release '%s' in %s" % (release, etc), file=sys.stderr)
        return 1
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("\n".join(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main())
