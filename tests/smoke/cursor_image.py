"""Prints what the desktop shows as the pointer right now: a digest of the cursor's image.

Usage: cursor_image.py, on the display in $DISPLAY (needs the XFIXES extension).
"""
import hashlib

from Xlib import display


def main():
    d = display.Display()
    if not d.has_extension("XFIXES"):
        raise SystemExit("the display has no XFIXES extension")
    d.xfixes_query_version()
    image = d.xfixes_get_cursor_image(d.screen().root)
    pixels = ",".join(str(p) for p in image.cursor_image)
    digest = hashlib.sha1(f"{image.width}x{image.height}:{pixels}".encode()).hexdigest()[:12]
    print(f"{image.width}x{image.height}-{digest}")


if __name__ == "__main__":
    main()
