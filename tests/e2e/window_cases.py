"""End-to-end cases of the windows: split and join from the page, the
quick-paste window beside the pointer, the geometry that survives quit_app
and a restart, and quit_app's exit status; with or without a window manager.

    window_cases.py --exe PROGRAM --case NAME [--window-manager openbox] [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb, WebKitWebDriver, xdotool, xwininfo or the
window manager is missing."""

import os
import re
import shutil
import struct
import subprocess
import sys
import time

import run_case
import webdriver

IDENTIFIER = "app.velmaronworks.corVanta"
QUICK_PASTE_TITLE = "Corvanta Quick Paste"
# The placement's distance from the pointer and margin in the work area, at scale 1.
DISTANCE, MARGIN = 50, 8



def wait_until(check, what, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.2)
    raise AssertionError("timed out waiting for " + what)


def read_states(path):
    """The .windows-state file as {key: (width, height, x, y)}."""
    with open(path, "rb") as file:
        data = file.read()
    (count,) = struct.unpack_from("<Q", data, 0)
    at, states = 8, {}
    for _ in range(count):
        (length,) = struct.unpack_from("<Q", data, at)
        key = data[at + 8:at + 8 + length].decode()
        width, height, x, y = struct.unpack_from("<ddii", data, at + 8 + length)
        states[key] = (width, height, x, y)
        at += 8 + length + 43
    return states


def split_and_join(session, options):
    run_case.wait_for_start(session)
    session.async_script(run_case.COLLECT, "split-view-changed")
    assert run_case.post(session, "split_windows") == {"ok": True, "value": None}
    wait_until(lambda: len(session.window_handles()) == 2, "the history window")
    # Split already: null, and no second event.
    assert run_case.post(session, "split_windows") == {"ok": True, "value": None}
    assert run_case.post(session, "join_windows") == {"ok": True, "value": None}
    wait_until(lambda: len(session.window_handles()) == 1, "the history window to go")
    seen = session.wait_for("return window.__seen['split-view-changed'].length == 2 ? window.__seen['split-view-changed'] : null")
    assert seen == [True, False], seen


FIRST_RUN = "return document.querySelector('[data-testid=first-run-dialog]') !== null"


def finish_first_run(session):
    """On a first run the page sizes its window itself before the welcome
    dialog opens; once the dialog shows, that sizing is done."""
    session.wait_for(FIRST_RUN)
    session.script("document.querySelector('[data-testid=start-using]').click()")
    session.wait_for("return document.querySelector('[data-testid=first-run-dialog]') === null")


def geometry_survives_restart(session, options):
    run_case.wait_for_start(session)
    finish_first_run(session)
    state_file = os.path.join(session.desktop.env["XDG_DATA_HOME"], IDENTIFIER, ".windows-state")
    assert run_case.post(session, "plugin:window|set_size", {"size": {"width": 900, "height": 700}})["ok"]
    assert run_case.post(session, "plugin:window|set_position", {"position": {"x": 123, "y": 77}})["ok"]
    wait_until(lambda: run_case.post(session, "plugin:window|outer_position")["value"] == {"x": 123, "y": 77}, "the move")
    try:
        run_case.post(session, "quit_app")
    except RuntimeError:
        pass  # the program may end before the reply reaches the driver
    states = wait_until(lambda: os.path.exists(state_file) and read_states(state_file), "the window-state file")
    assert states["main"][:4] == (900.0, 700.0, 123, 77), states
    session.close()
    again = webdriver.Session(session.desktop, options.exe)
    try:
        run_case.wait_for_start(again)
        position = wait_until(lambda: run_case.post(again, "plugin:window|outer_position")["value"], "the position")
        assert position == {"x": 123, "y": 77}, position
        size = again.wait_for("return window.innerWidth ? [window.innerWidth, window.innerHeight] : null")
        assert size == [900, 700], size
    finally:
        again.close()


def tool(session, *arguments):
    return subprocess.run(list(arguments), env=session.desktop.env, check=True, timeout=30,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.decode()


def work_area(desktop):
    """(x, y, width, height) of the work area: the window manager's, else the whole screen."""
    found = re.search(r"= (\d+), (\d+), (\d+), (\d+)", desktop.root_property("_NET_WORKAREA"))
    return tuple(map(int, found.groups())) if found else (0, 0, 1280, 800)


def shown_window(session, title):
    """The outer rectangle (x, y, width, height) of the visible window with this
    title, frame included, or None while there is none."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title)],
                           env=session.desktop.env, timeout=30, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    ids = found.stdout.split()
    if not ids:
        return None
    info = tool(session, "xwininfo", "-id", ids[0].decode())
    value = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
    extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)", tool(session, "xprop", "-id", ids[0].decode(), "_NET_FRAME_EXTENTS"))
    left, right, top, bottom = map(int, extents.groups()) if extents else (0, 0, 0, 0)
    return (value("Absolute upper-left X") - left, value("Absolute upper-left Y") - top,
            value("Width") + left + right, value("Height") + top + bottom)


def open_quick_paste(session):
    answer = run_case.post(session, "open_quickpaste_window", {"title": QUICK_PASTE_TITLE})
    assert answer == {"ok": True, "value": None}, answer
    return wait_until(lambda: shown_window(session, QUICK_PASTE_TITLE), "the quick-paste window")


def close_quick_paste(session):
    # Asked again while open, the command closes the window.
    assert run_case.post(session, "open_quickpaste_window", {"title": QUICK_PASTE_TITLE})["ok"]
    wait_until(lambda: shown_window(session, QUICK_PASTE_TITLE) is None, "the quick-paste window to close")


def quickpaste_beside_pointer(session, options):
    """Right of the pointer where there is room, left of it near the right
    edge, and pushed inside the work area's margins in the corners."""
    run_case.wait_for_start(session)
    wx, wy, ww, wh = work_area(session.desktop)
    corners = (((wx + 5, wy + 5), "right"), ((wx + ww - 5, wy + wh - 5), "left"))
    for (px, py), side in (((200, 300), "right"), ((1100, 300), "left")) + corners:
        tool(session, "xdotool", "mousemove", str(px), str(py))
        x, y, width, height = rect = open_quick_paste(session)
        where = "pointer (%d, %d), window %r, work area %r" % (px, py, rect, (wx, wy, ww, wh))
        assert wx + MARGIN <= x and x + width <= wx + ww - MARGIN, where
        assert wy + MARGIN <= y and y + height <= wy + wh - MARGIN, where
        # Above the pointer by the distance, kept inside the margins.
        assert y == max(min(py - DISTANCE, wy + wh - MARGIN - height), wy + MARGIN), where
        if side == "right":
            assert x == px + DISTANCE, where
        else:
            assert x + width == px - DISTANCE, where
        close_quick_paste(session)


def start_panel(session):
    """A panel along the bottom edge that reserves its strip (trayer, as on
    many small desktops); answers once the window manager's work area leaves
    the strip out."""
    screen = work_area(session.desktop)
    panel = subprocess.Popen(["trayer", "--edge", "bottom", "--align", "right", "--height", "27", "--widthtype", "request",
                              "--SetDockType", "true", "--SetPartialStrut", "true"],
                             env=session.desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: work_area(session.desktop)[3] < screen[3], "the panel's strut in the work area")
    return panel


def quickpaste_inside_work_area(session, options):
    """Under a window manager with a panel: with the pointer near each edge and
    corner, the whole frame of the quick-paste window stays inside the work
    area's margins, from its first opening on."""
    if shutil.which("trayer") is None:
        print("skipped: missing trayer")
        sys.exit(webdriver.SKIP)
    panel = start_panel(session)
    try:
        run_case.wait_for_start(session)
        wx, wy, ww, wh = work_area(session.desktop)
        left, top, right, bottom = wx + 5, wy + 5, wx + ww - 5, wy + wh - 5
        middle_x, middle_y = wx + ww // 2, wy + wh // 2
        for px, py in ((middle_x, bottom), (middle_x, top), (left, middle_y), (right, middle_y),
                       (left, bottom), (right, bottom), (left, top), (right, top), (middle_x, wy + wh + 10)):
            tool(session, "xdotool", "mousemove", str(px), str(py))
            x, y, width, height = rect = open_quick_paste(session)
            # The frame may settle a moment after it shows.
            time.sleep(0.5)
            x, y, width, height = rect = shown_window(session, QUICK_PASTE_TITLE)
            where = "pointer (%d, %d), frame %r, work area %r" % (px, py, rect, (wx, wy, ww, wh))
            assert wx + MARGIN <= x and x + width <= wx + ww - MARGIN, where
            assert wy + MARGIN <= y and y + height <= wy + wh - MARGIN, where
            close_quick_paste(session)
    finally:
        panel.terminate()
        panel.wait(timeout=10)


def program_with_exit_status(desktop, executable):
    """A stand-in for the program that runs it and writes down its exit status."""
    status = os.path.join(desktop.root, "exit-status")
    wrapper = os.path.join(desktop.root, "corvanta-status")
    with open(wrapper, "w") as out:
        out.write('#!/bin/sh\n"%s" "$@" &\nchild=$!\ntrap \'kill -TERM $child\' TERM INT\n'
                  'while kill -0 $child 2>/dev/null; do wait $child; done\nwait $child\n'
                  'echo $? > "%s"\n' % (executable, status))
    os.chmod(wrapper, 0o755)
    return wrapper, status


def quit_app_exits_cleanly(session, options):
    """quit_app writes the window states and ends the program with status 0."""
    # Started again through a stand-in that sees its exit status.
    session.close()
    run_case.end_program(session.desktop)
    wrapper, status = program_with_exit_status(session.desktop, options.exe)
    again = webdriver.Session(session.desktop, wrapper)
    try:
        run_case.wait_for_start(again)
        state_file = os.path.join(session.desktop.env["XDG_DATA_HOME"], IDENTIFIER, ".windows-state")
        # Sent a moment after the script returns: a driver left waiting on a
        # reply from a program that has ended waits for ever.
        again.script("setTimeout(() => window.__corvantaBridge.post('quit_app', {}), 300); return true;")
        code = wait_until(lambda: os.path.exists(status) and open(status).read().strip(), "the program to end", 30)
        assert code == "0", "quit_app ended the program with status " + code
        assert "main" in read_states(state_file), read_states(state_file)
        assert run_case.programs_of(session.desktop) == []
    finally:
        again.close()


CASES = {f.__name__: f for f in (split_and_join, geometry_survives_restart, quickpaste_beside_pointer,
                                 quickpaste_inside_work_area, quit_app_exits_cleanly)}

if __name__ == "__main__":
    run_case.CASES = CASES
    sys.exit(run_case.main(more_tools=("xdotool", "xwininfo", "xprop")))
