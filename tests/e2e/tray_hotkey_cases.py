"""End-to-end cases of the tray icon and the global hotkeys with the real
program: a click xdotool makes on the icon in trayer (started after the
program, so the icon has to wait for its host) toggles the main window;
hotkeys set and cleared from the page act on a key press xdotool makes.

    tray_hotkey_cases.py --exe PROGRAM --case NAME [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb, WebKitWebDriver, xdotool or trayer is missing,
or when the program cannot open the quick-paste window yet."""

import os
import re
import shutil
import subprocess
import sys
import time

import frontend_cases
import run_case
import titlebar_cases

# The window trayer embedded for us, in `xwininfo -root -tree`: a grandchild
# of trayer's panel, with its place on the screen.
GEOMETRY = re.compile(r"(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+)")


def tool(session, *arguments, check=True):
    return subprocess.run(list(arguments), env=session.desktop.env, check=check, timeout=30,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout.decode()


def embedded_icon(session):
    """The centre of our icon in trayer, or None while it is not embedded."""
    lines = tool(session, "xwininfo", "-root", "-tree").splitlines()
    depth = lambda line: len(line) - len(line.lstrip())
    for index, line in enumerate(lines):
        if '("panel" "trayer")' not in line:
            continue
        for inner in lines[index + 1:]:
            if depth(inner) <= depth(line):
                break
            found = GEOMETRY.search(inner)
            if depth(inner) > depth(line) + 3 and found:
                width, height, x, y = map(int, found.groups())
                return x + width // 2, y + height // 2
    return None


def window_events(session):
    return session.script("return window.__seen['window-events']")


def wait_for_count(session, name, count, timeout=20):
    session.wait_for("return window.__seen['window-events'].filter((e) => e === %r).length >= %d" % (name, count), timeout)


CAPTURE = "clipboard://clipboard-monitor/update"


def wait_for_newest(session, text, timeout=30):
    """Until the history's newest entry is `text`, asked through the page's bridge."""
    deadline = time.time() + timeout
    newest = None
    while time.time() < deadline:
        answer = run_case.post(session, "get_clipboard_history", {"limit": 1, "offset": 0})
        newest = (answer.get("value") or [{}])[0].get("value")
        if newest == text:
            return
        time.sleep(0.2)
    raise AssertionError("%r was not stored; the newest entry is %r" % (text, newest))


def tray_click_toggles_main(session, options):
    titlebar_cases.start(session)
    session.async_script(run_case.COLLECT, "window-events")
    session.async_script(run_case.COLLECT, CAPTURE)
    trayer = subprocess.Popen(["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "100",
                               "--height", "32"], env=session.desktop.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        deadline = time.time() + 20
        where = None
        while where is None:
            assert time.time() < deadline, "the icon was not embedded in trayer"
            time.sleep(0.2)
            where = embedded_icon(session)
        # A left click toggles the windows by default. A freshly embedded icon
        # may not take the first click on a loaded machine: click again, well
        # past the double-click time, as a user would.
        for attempt in range(3):
            tool(session, "xdotool", "mousemove", str(where[0]), str(where[1]), "click", "1")
            try:
                wait_for_count(session, "main-window-hide", 1, timeout=8)
                break
            except AssertionError:
                if attempt == 2:
                    raise
        session.wait_for("return document.visibilityState === 'hidden'")
        # Copies made while the window sits in the tray are stored without
        # waking its page; it hears of them once, when it shows again.
        texts = ["corvanta tray %s %d" % (word, os.getpid()) for word in ("apple", "pear")]
        for text in texts:
            frontend_cases.copy_with_xclip(session, text)
            wait_for_newest(session, text)
        assert session.script("return window.__seen[%r].length" % CAPTURE) == 0, "a hidden page was woken by a copy"
        time.sleep(0.6)  # past the double-click time: the next click is a click of its own
        tool(session, "xdotool", "click", "1")
        wait_for_count(session, "main-window-show", 1)
        session.wait_for("return document.visibilityState === 'visible'")
        frontend_cases.wait_for_rows(session, lambda rows: rows[:2] == texts[::-1], "the copies made in the tray are not listed")
        assert session.script("return window.__seen[%r].length" % CAPTURE) == 1
        titlebar_cases.check_screenshot(session, options, "tray-toggled-main.png", ["Clipboard History"] + texts)
    finally:
        trayer.terminate()
        trayer.wait(timeout=10)


def keys_of(code, key_code, ctrl=True, alt=True):
    return {"ctrl": ctrl, "alt": alt, "shift": False, "meta": False, "code": code, "keyCode": key_code}


def hotkeys(session):
    answer = run_case.post(session, "get_hotkeys")
    assert answer.get("ok"), answer
    return {info["action"]: info for info in answer["value"]}


def quick_paste_handle(session, main, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        others = [h for h in session.window_handles() if h != main]
        if others:
            return others[0]
        time.sleep(0.1)
    return None


def driver_log(session):
    with open(os.path.join(session.desktop.root, "driver.log"), errors="replace") as log:
        return log.read()


def hotkeys_from_page(session, options):
    titlebar_cases.start(session)
    session.async_script(run_case.COLLECT, "window-events")
    assert set(hotkeys(session)) == {"toggleWindows", "quickPaste"}

    # Rejections carry the problem's name only; nothing is kept.
    assert run_case.post(session, "set_hotkey", {"action": "toggleWindows", "keys": keys_of("KeyY", 89, False, False)}) \
        == {"ok": False, "error": "needsModifier"}
    assert run_case.post(session, "set_hotkey", {"action": "toggleWindows", "keys": keys_of("KeyC", 67, True, False)}) \
        == {"ok": False, "error": "reserved"}

    assert run_case.post(session, "set_hotkey", {"action": "toggleWindows", "keys": keys_of("KeyY", 89)}) \
        == {"ok": True, "value": None}
    shown = hotkeys(session)["toggleWindows"]
    assert shown["label"] and "Y" in shown["label"] and shown.get("problem") is None, shown
    # The hotkey hides the windows when one of them is in front and brings
    # them forward otherwise; under a bare X server nothing may say which
    # window is in front, so either answer shows the hotkey acted.
    before = len(window_events(session))
    tool(session, "xdotool", "key", "ctrl+alt+y")
    session.wait_for("return window.__seen['window-events'].length > %d" % before)
    if window_events(session)[before] == "main-window-hide":
        tool(session, "xdotool", "key", "ctrl+alt+y")
        wait_for_count(session, "main-window-show", 1)

    # The same shortcut cannot go to the other action too.
    assert run_case.post(session, "set_hotkey", {"action": "quickPaste", "keys": keys_of("KeyY", 89)}) \
        == {"ok": False, "error": "usedByOtherHotkey"}

    assert run_case.post(session, "clear_hotkey", {"action": "toggleWindows"}) == {"ok": True, "value": None}
    assert not hotkeys(session)["toggleWindows"].get("label")
    seen = len(window_events(session))
    tool(session, "xdotool", "key", "ctrl+alt+y")
    time.sleep(1.5)
    assert len(window_events(session)) == seen, "a cleared hotkey still acts: %r" % window_events(session)[seen:]


def hotkey_opens_quick_paste(session, options):
    """The quick-paste hotkey opens the window and, pressed again, closes it."""
    titlebar_cases.start(session)
    assert run_case.post(session, "set_hotkey", {"action": "quickPaste", "keys": keys_of("KeyU", 85)}) \
        == {"ok": True, "value": None}
    main = session.window_handle()
    tool(session, "xdotool", "key", "ctrl+alt+u")
    handle = quick_paste_handle(session, main, 15)
    if handle is None and "The window operation is not available" in driver_log(session):
        print("skipped: the quick-paste hotkey cannot open the window yet (the window operation is not available)")
        sys.exit(77)
    assert handle, "the quick-paste window did not open"
    session.switch_to_window(handle)
    session.wait_for("return document.querySelector('[data-testid=quickpaste-search], [role=listbox], [data-testid=quickpaste-row]') !== null", 30)
    titlebar_cases.check_screenshot(session, options, "hotkey-quick-paste.png", [])
    session.switch_to_window(main)
    tool(session, "xdotool", "key", "ctrl+alt+u")
    deadline = time.time() + 15
    while handle in session.window_handles():
        assert time.time() < deadline, "the quick-paste window stayed open"
        time.sleep(0.2)


# Sends a key the moment the first rows are in the prepared page, before the
# browser paints them: a user who types as the list appears.
TYPE_AS_ROWS_APPEAR = """
const observer = new MutationObserver(() => {
  if (!document.querySelector('[data-testid=quickpaste-list] [data-index]')) return;
  observer.disconnect();
  window.dispatchEvent(new KeyboardEvent('keydown', { key: 'f', bubbles: true, cancelable: true }));
});
observer.observe(document, { childList: true, subtree: true });
"""


def typing_as_rows_appear_searches(session, options):
    """A key typed as the quick-paste list appears opens the search with it."""
    titlebar_cases.start(session)
    assert run_case.post(session, "set_hotkey", {"action": "quickPaste", "keys": keys_of("KeyU", 85)}) \
        == {"ok": True, "value": None}
    frontend_cases.copy_with_xclip(session, "first words")
    wait_for_newest(session, "first words")
    main = session.window_handle()
    # The first window may be made when asked for; once it is closed, the
    # next one is prepared hidden, and its page waits to be opened.
    tool(session, "xdotool", "key", "ctrl+alt+u")
    first = quick_paste_handle(session, main, 15)
    assert first, "the quick-paste window did not open"
    tool(session, "xdotool", "key", "ctrl+alt+u")
    deadline = time.time() + 30
    handle = None
    while handle is None:
        assert time.time() < deadline, "no quick-paste window was prepared"
        handle = next((h for h in session.window_handles() if h not in (main, first)), None)
        time.sleep(0.2)
    session.switch_to_window(handle)
    session.script(TYPE_AS_ROWS_APPEAR)
    session.switch_to_window(main)
    tool(session, "xdotool", "key", "ctrl+alt+u")
    session.switch_to_window(handle)
    session.wait_for("return document.querySelector('[data-testid=quickpaste-list] [data-index]') !== null", 30)
    session.wait_for("const field = document.querySelector('[data-testid=quickpaste-search]');"
                     " return field !== null && field.value === 'f'", 10)


CASES = {f.__name__: f for f in (tray_click_toggles_main, hotkeys_from_page, hotkey_opens_quick_paste,
                                 typing_as_rows_appear_searches)}


if __name__ == "__main__":
    missing = [name for name in ("xdotool", "trayer", "xwininfo") if shutil.which(name) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(77)
    run_case.CASES = CASES
    sys.exit(run_case.main())
