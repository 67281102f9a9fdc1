#!/usr/bin/env python3
"""The machine's own Debian mirrors as source-package entries, for a scratch sources file.

Reads the apt sources the machine uses (sources.list and sources.list.d/, one-line *.list and
deb822 *.sources files alike) and prints one "deb-src" line for every entry of this Debian
release (its codename, codename-updates, codename-security), with the same mirror, suites,
components and key. Other repositories (a vendor's, a tool's) are left out: they ship no
source packages of Debian's. The machine's files are only read. With --type deb the lines
are package entries instead, the sources of a fresh Debian root on the same mirrors.

Usage: deb_src.py [--etc DIR] [--codename NAME] [--type deb-src|deb]
"""

import argparse
import glob
import os
import re
import sys


def release_codename(etc):
    """VERSION_CODENAME from os-release, or None."""
    for path in (os.path.join(etc, "os-release"), "/usr/lib/os-release"):
        try:
            with open(path, encoding="utf-8") as f:
                for line in f:
                    key, _, value = line.strip().partition("=")
                    if key == "VERSION_CODENAME" and value:
                        return value.strip('"')
        except OSError:
            continue
    return None


def parse_one_line(text):
    """Entries of a one-line sources file: dicts with types, uris, suites, components, options."""
    entries = []
    for raw in text.splitlines():
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        options = {}
        m = re.match(r"^(deb|deb-src)\s+(?:\[([^\]]*)\]\s+)?(\S+)\s+(\S+)\s*(.*)$", line)
        if not m:
            continue
        kind, opts, uri, suite, comps = m.groups()
        for opt in (opts or "").split():
            key, _, value = opt.partition("=")
            options[key.lower()] = value
        entries.append(
            {
                "types": [kind],
                "uris": [uri],
                "suites": [suite],
                "components": comps.split(),
                "signed-by": options.get("signed-by"),
                "enabled": True,
            }
        )
    return entries


def parse_deb822(text):
    """Entries of a deb822 .sources file, each stanza one entry."""
    entries = []
    for stanza in re.split(r"\n\s*\n", text):
        fields = {}
        key = None
        for raw in stanza.splitlines():
            if raw.startswith("#"):
                continue
            if raw[:1] in (" ", "\t") and key:
                fields[key] += "\n" + raw.strip()
                continue
            key, sep, value = raw.partition(":")
            if not sep:
                key = None
                continue
            key = key.strip().lower()
            fields[key] = value.strip()
        if "types" not in fields or "uris" not in fields:
            continue
        signed = fields.get("signed-by")
        # A key given inline (an armoured block) cannot go on one line; apt's keyrings do.
        if signed and "\n" in signed:
            signed = None
        entries.append(
            {
                "types": fields["types"].split(),
                "uris": fields["uris"].split(),
                "suites": fields.get("suites", "").split(),
                "components": fields.get("components", "").split(),
                "signed-by": signed,
                "enabled": fields.get("enabled", "yes").lower() != "no",
            }
        )
    return entries


def machine_entries(etc):
    """Every entry of the machine's apt sources, in apt's order."""
    apt = os.path.join(etc, "apt")
    entries = []
    main = os.path.join(apt, "sources.list")
    if os.path.isfile(main):
        with open(main, encoding="utf-8", errors="replace") as f:
            entries += parse_one_line(f.read())
    for path in sorted(glob.glob(os.path.join(apt, "sources.list.d", "*"))):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        if path.endswith(".list"):
            entries += parse_one_line(text)
        elif path.endswith(".sources"):
            entries += parse_deb822(text)
    return entries


def source_lines(entries, codename, kind="deb-src"):
    """The lines of the kind (deb-src or deb) for this release's suites, each once."""
    wanted = {codename, codename + "-updates", codename + "-security", codename + "/updates"}
    lines = []
    for e in entries:
        if not e["enabled"] or not e["components"]:
            continue
        if not ({"deb", "deb-src"} & set(e["types"])):
            continue
        opts = " [signed-by=%s]" % e["signed-by"] if e["signed-by"] else ""
        for uri in e["uris"]:
            for suite in e["suites"]:
                if suite not in wanted:
                    continue
                line = "%s%s %s %s %s" % (kind, opts, uri, suite, " ".join(e["components"]))
                if line not in lines:
                    lines.append(line)
    return lines


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--etc", default="/etc", help="the folder holding apt/ and os-release")
    parser.add_argument("--codename", help="the Debian release (default: this machine's)")
    parser.add_argument("--type", choices=("deb-src", "deb"), default="deb-src",
                        help="source-package entries (default) or package entries")
    args = parser.parse_args(argv)
    codename = args.codename or release_codename(args.etc)
    if not codename:
        print("deb_src.py: cannot tell this machine's Debian release", file=sys.stderr)
        return 1
    lines = source_lines(machine_entries(args.etc), codename, args.type)
    if not lines:
        print("deb_src.py: no Debian mirror for %s in the apt sources" % codename, file=sys.stderr)
        return 1
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
