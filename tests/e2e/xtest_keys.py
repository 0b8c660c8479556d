"""Key presses sent through the X server's XTest extension from this process
(no helper program to start, so the press time is the time it was sent)."""

import ctypes
import ctypes.util
import time

_x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XStringToKeysym.restype = ctypes.c_ulong
_x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
_x11.XKeysymToKeycode.restype = ctypes.c_ubyte
_x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

KEYSYMS = {"ctrl": "Control_L", "alt": "Alt_L", "shift": "Shift_L", "super": "Super_L"}


class Keyboard:
    def __init__(self, display):
        self.display = _x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError("cannot open display " + display)

    def code(self, name):
        keysym = _x11.XStringToKeysym(KEYSYMS.get(name, name).encode())
        code = _x11.XKeysymToKeycode(self.display, keysym) if keysym else 0
        if not code:
            raise ValueError("no key for " + name)
        return code

    def press(self, keys):
        """Presses a chord such as "ctrl+alt+u" and lets it go; answers the
        time.monotonic() just before the press was sent."""
        codes = [self.code(name) for name in keys.split("+")]
        pressed = time.monotonic()
        for code in codes:
            _xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        _x11.XSync(self.display, 0)
        for code in reversed(codes):
            _xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        _x11.XSync(self.display, 0)
        return pressed

    def close(self):
        _x11.XCloseDisplay(self.display)
