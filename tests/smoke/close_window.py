"""Asks a window to close as a window manager does: WM_DELETE_WINDOW through WM_PROTOCOLS.

Usage: close_window.py WINDOW_ID (decimal or 0x hex), on the display in $DISPLAY.
"""
import sys

from Xlib import X, display
from Xlib.protocol import event


def main():
    d = display.Display()
    window = d.create_resource_object("window", int(sys.argv[1], 0))
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    message = event.ClientMessage(window=window, client_type=protocols,
                                  data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    d.sync()


if __name__ == "__main__":
    main()
