"""End-to-end cases of the paste menu editor in the program's real main
window: an entry copied by a double-click (the clipboard read back with
xclip) and duplicated from its menu, the texts and pictures of both panels,
multi-select with Alt+S and the armed delete of two entries, the menu tour
over both panels, the settings' "Back" to the route they were opened from,
and a history entry sent to the menu from the history list, stored and shown
in the tray menu (read over the session bus, as a desktop tray reads it).

    menu_cases.py --exe PROGRAM --case NAME [--bus-name-holder HOLDER] [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb or WebKitWebDriver is missing, or, for the tray
case, dbus-daemon, gdbus or the bus name holder."""

import json
import os
import re
import shutil
import subprocess
import sys
import time

import frontend_cases
import run_case
import titlebar_cases
import webdriver
from editor_cases import click_add_here, wait_until

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
ALT = "\ue00a"

# Records every command the page sends, with its arguments.
SPY = """
const channel = window.webkit.messageHandlers.corvanta;
const send = channel.postMessage.bind(channel);
window.__sent = [];
channel.postMessage = (text) => { const m = JSON.parse(text); window.__sent.push({ cmd: m.cmd, args: m.args }); return send(text); };
"""

# Keeps every status badge a menu row shows, as "itemId:text" (a copy's
# badge shows for less than a second).
WATCH_BADGES = """
window.__badges = [];
new MutationObserver(() => {
  for (const badge of document.querySelectorAll('[data-menu-id] [data-testid=clip-status]'))
    window.__badges.push(badge.closest('[data-menu-id]').getAttribute('data-menu-id') + ':' + badge.innerText);
}).observe(document.body, { subtree: true, childList: true, characterData: true });
"""

ROW = "[...document.querySelectorAll('[data-testid=menu-entry]')].find((n) => n.querySelector('[data-testid=menu-entry-name]')?.innerText === %s)"


def start(session):
    titlebar_cases.start(session)
    run_case.skip_tour_offers(session)


def go(session, path):
    session.script("history.pushState(null, '', arguments[0]); dispatchEvent(new PopStateEvent('popstate'));", path)
    session.wait_for("return location.pathname === %s" % json.dumps(path))


def stored_menu(session):
    return run_case.post(session, "get_active_collection_with_menu_items")["value"]


def make_entry(session, name, value, order, **flags):
    """An entry made through the back end, as the page's add menu makes one."""
    menu = stored_menu(session)
    item = {"name": name, "value": value, "isMenu": True, "isActive": True, "parentId": None, "tabId": None,
            "collectionId": menu["collection"]["collectionId"], "orderNumber": order, "isClip": False, "isText": True}
    item.update(flags)
    answer = run_case.post(session, "create_item", {"item": item})
    assert answer.get("ok"), answer
    return answer["value"]


def element(session, selector):
    found = session._request("POST", "/session/%s/element" % session.id, {"using": "css selector", "value": selector})
    return found[ELEMENT]


def pointer(session, selector, steps):
    """Real pointer input over the centre of `selector`."""
    actions = [{"type": "pointerMove", "duration": 0, "origin": {ELEMENT: element(session, selector)}, "x": 0, "y": 0}] + steps
    session._request("POST", "/session/%s/actions" % session.id,
                     {"actions": [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": actions}]})
    session._request("DELETE", "/session/%s/actions" % session.id)


def press(button=0):
    return [{"type": "pointerDown", "button": button}, {"type": "pointerUp", "button": button}]


def mark_row(session, name):
    """Gives the row a selector of its own for WebDriver."""
    session.wait_for("return Boolean(%s)" % (ROW % json.dumps(name)), 30)
    row_id = session.script("const row = %s; return row.getAttribute('data-menu-id')" % (ROW % json.dumps(name)))
    return row_id, "[data-menu-id='%s'] [data-testid=menu-entry-row]" % row_id


def choose_in_menu(session, menu_test_id, label):
    find = "[...document.querySelectorAll('[data-testid=%s] [role^=menuitem]')].find((n) => n.innerText.trim().startsWith(%s))" % (
        menu_test_id, json.dumps(label))
    session.wait_for("return Boolean(%s)" % find, 20)
    session.script("%s.click()" % find)


def panel_text(session, selector):
    return session.script("return document.querySelector(%s).innerText" % json.dumps(selector))


def keep_panel(session, options, selector, name, texts):
    """Checks the panel's own visible texts, then keeps its picture (cut from a
    window screenshot) under the artifacts; answers its luminance variance."""
    shown = panel_text(session, selector)
    for text in texts:
        assert text in shown, "%r is not shown in %s: %r" % (text, selector, shown[:600])
    box = session.script("const r = document.querySelector(%s).getBoundingClientRect(); const s = devicePixelRatio;"
                         " return [r.left * s, r.top * s, r.width * s, r.height * s].map(Math.round)" % json.dumps(selector))
    return titlebar_cases.check_screenshot(session, options, name, texts, box)


def back_from_settings_returns_to(session, path):
    go(session, path)
    session.wait_for("return document.querySelector('[data-testid=menu-editor], [data-testid=history-and-clips]') !== null", 30)
    go(session, "/app-settings/history")
    session.wait_for("return document.querySelector('#app-settings-back_tour') !== null", 30)
    session.script("document.querySelector('#app-settings-back_tour').click()")
    session.wait_for("return location.pathname === %s" % json.dumps(path), 20)


def copy_duplicate_and_panels(session, options):
    start(session)
    value = "corvanta menu value %d" % os.getpid()
    make_entry(session, "E2E Copy Entry", value, 0)
    go(session, "/menu")
    row_id, row = mark_row(session, "E2E Copy Entry")
    session.script(WATCH_BADGES)

    # A click selects the entry; a double-click copies it like a clip.
    pointer(session, row, press())
    session.wait_for("return document.querySelector(%s).getAttribute('aria-pressed') === 'true'" % json.dumps(row))
    time.sleep(0.6)
    pointer(session, row, press() + press())
    session.wait_for("return window.__badges.includes(%s)" % json.dumps(row_id + ":Copied"), 20)
    copied = wait_until("the clipboard does not hold the entry's value", lambda: subprocess.run(
        ["xclip", "-selection", "clipboard", "-o"], env=session.desktop.env, capture_output=True, timeout=10).stdout.decode() == value and value)
    print("xclip -o after the double-click: %r" % copied)

    # Its menu, by a right-click: "Duplicate" stores a copy placed after it.
    pointer(session, row, press(2))
    session.wait_for("return document.querySelector('[data-testid=menu-entry-menu]')?.innerText.startsWith('Menu') ?? false", 20)
    choose_in_menu(session, "menu-entry-menu", "Duplicate")
    names = wait_until("the duplicate was not stored", lambda: (lambda found: found == ["Copy of E2E Copy Entry", "E2E Copy Entry"] and found)(
        sorted(entry["name"] for entry in stored_menu(session)["items"] if "E2E Copy Entry" in entry["name"])))
    session.wait_for("return Boolean(%s)" % (ROW % json.dumps("Copy of E2E Copy Entry")), 30)

    # Both panels, with the entry open to its value.
    session.script("%s.querySelector('[data-testid=menu-entry-open]').click()" % (ROW % json.dumps("E2E Copy Entry")))
    session.wait_for("return document.querySelector('[data-testid=clip-details]')?.innerText.includes(%s) ?? false" % json.dumps(value), 20)
    title = stored_menu(session)["collection"]["title"]
    tree = keep_panel(session, options, "#side-panel_tour", "menu-tree-panel.png",
                      ["E2E Copy Entry", "Copy of E2E Copy Entry", "Drag items to reorder, double click to rename", "Clipboard History", "Paste Menu"])
    listed = keep_panel(session, options, "#menu-main-list_tour", "menu-list-panel.png",
                        ["menu items in", title, "Add item", "E2E Copy Entry", "Copy of E2E Copy Entry", value, "Lines Wrap"])
    assert session.script("return document.querySelector('.panel-resize_tour[role=separator]') !== null"), "no divider between the panels"
    print("stored after Duplicate: %r; panel luminance variance: tree %.1f, list %.1f" % (names, tree, listed))

    # The settings' "Back" returns to the view they were opened from.
    back_from_settings_returns_to(session, "/menu")
    back_from_settings_returns_to(session, "/history")


MENU_TOUR = ["#side-panel_tour", "#menu-find_tour", "div[role=treeitem]", "#tabs-menu_tour", "#menu-icon-menu-button_tour",
             "#menu-main-list_tour", ".menu-item_tour", "#add-menu-item__tour", "#toggle-inactive-menu-items_tour", ".panel-resize_tour"]


def multi_select_delete_and_tour(session, options):
    start(session)
    ids = [make_entry(session, name, "bulk %s" % name, 0) for name in ("E2E Bulk A", "E2E Bulk B")]
    # A new entry is always active: this one is made inactive after.
    resting = make_entry(session, "E2E Resting", "kept", 0)
    assert run_case.post(session, "update_menu_item_by_id", {"updatedItem": {"itemId": resting, "isActive": False}})["value"] == "ok"
    go(session, "/menu")
    mark_row(session, "E2E Bulk B")
    assert session.script("return document.querySelectorAll('[data-testid=menu-entry-check]').length") == 0

    # Alt+S shows a checkbox on every row; two are ticked.
    titlebar_cases.keys(session, ALT, "s")
    session.wait_for("return document.querySelectorAll('[data-testid=menu-entry-check]').length > 0", 20)
    for name in ("E2E Bulk A", "E2E Bulk B"):
        session.script("%s.querySelector('[data-testid=menu-entry-check]').click()" % (ROW % json.dumps(name)))
    session.wait_for("return document.querySelector('[data-testid=menu-selected-count]')?.innerText === '2'", 20)

    # The options' Delete arms first; only the confirming click deletes.
    session.script("document.querySelector('[data-testid=menu-options-button]').click()")
    choose_in_menu(session, "menu-options-list", "Delete")
    session.wait_for("return document.querySelector('[data-testid=menu-options-list]')?.innerText.includes('Click to Confirm') ?? false", 20)
    time.sleep(1)
    assert all(item in [entry["itemId"] for entry in stored_menu(session)["items"]] for item in ids), "deleted before the confirmation"
    choose_in_menu(session, "menu-options-list", "Click to Confirm")
    wait_until("the two entries were not deleted", lambda: not any(entry["itemId"] in ids for entry in stored_menu(session)["items"]))
    session.wait_for("return !document.querySelector('[data-testid=menu-list]').innerText.includes('E2E Bulk')", 20)
    session.wait_for("return document.querySelectorAll('[data-testid=menu-entry-check]').length === 0", 20)

    # The menu tour from the Help menu: each step highlights its target on this page.
    titlebar_cases.open_menu(session, "Help")
    titlebar_cases.choose(session, "App Guided Tours")
    session.wait_for("return [...document.querySelectorAll('[role^=menuitem]')].some((m) => m.innerText.startsWith('Paste Menu Tour'))")
    session.script("[...document.querySelectorAll('[role^=menuitem]')].find((m) => m.innerText.startsWith('Paste Menu Tour')).click()")
    for step, selector in enumerate(MENU_TOUR):
        session.wait_for("const e = document.querySelector('.driver-active-element'); return !!e && e.matches(%s)" % json.dumps(selector), 20)
        assert session.script("return location.pathname") == "/menu"
        if step == 0:
            titlebar_cases.check_screenshot(session, options, "menu-tour-first-step.png", ["Paste Menu Panel", "Next"])
        session.script("document.querySelector('.driver-popover-next-btn').click()")
    frontend_cases.wait_for_text(session, "Tour Completed")


def history_entry_to_menu_and_tray(session, options):
    start(session)
    text = "corvanta history to menu %d" % os.getpid()
    frontend_cases.copy_with_xclip(session, text)
    frontend_cases.wait_for_rows(session, lambda rows: text in rows, "the copied text did not reach the history")
    session.script(SPY)
    history_id = next(entry["historyId"] for entry in run_case.post(session, "get_clipboard_history", {"limit": 5})["value"] if entry["value"] == text)

    # The entry's menu: "Add to ..." > "Paste Menu" opens the menu editor, adding.
    session.script("""
        const row = [...document.querySelectorAll('[data-testid=history-list] .history-item')].find((n) => n.innerText.includes(arguments[0]));
        row.querySelector('[role=button]').dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, clientX: 60, clientY: 140}));""", text)
    session.wait_for("return document.querySelector('[data-testid=entry-menu]') !== null", 30)
    session.script("[...document.querySelectorAll('[data-testid=entry-menu] [role=menuitem]')].find((n) => n.innerText.trim().startsWith('Add to')).click()")
    choose_in_menu(session, "entry-menu", "Paste Menu")
    session.wait_for("return location.pathname === '/menu'", 20)
    session.wait_for("return document.querySelector('[data-testid=menu-count]')?.innerText === 'Select item to add a menu after'", 30)

    # The add button above the first entry makes the entry from the history entry.
    click_add_here(session)
    # Made, then put first by the move that follows.
    stored = wait_until("no menu entry holds the history text first in the menu", lambda: next(
        (entry for entry in stored_menu(session)["items"] if entry.get("value") == text and entry["orderNumber"] == 0), None))
    sent = session.script("return window.__sent.filter((m) => m.cmd === 'create_item').map((m) => m.args.item)")
    assert [item.get("historyId") for item in sent] == [history_id], sent
    assert sent[0]["isClip"] is False and sent[0]["value"] == "" and sent[0]["name"] == text, sent
    assert stored["name"] == text and stored["parentId"] is None, stored
    session.wait_for("return [...document.querySelectorAll('div[role=treeitem]')].some((n) => n.innerText.trim() === %s)" % json.dumps(text), 30)

    # The tray menu, as the desktop's tray reads it, lists it among the menu entries.
    assert run_case.post(session, "build_system_menu").get("ok"), "build_system_menu failed"
    labels = wait_until("the tray menu does not list the entry", lambda: (lambda shown: text in shown and shown)(menu_part(tray_labels(session))))
    print("history entry %s stored as menu entry %s; tray menu entries: %r" % (history_id, stored["itemId"], labels))


def gdbus(session, *arguments):
    done = subprocess.run(["gdbus", "call", "--session", *arguments], env=session.desktop.env, capture_output=True, timeout=20)
    assert done.returncode == 0, "gdbus %s: %s" % (" ".join(arguments), done.stderr.decode())
    return done.stdout.decode()


def tray_labels(session):
    """The labels of the published tray menu in order, "-" for a separator."""
    names = gdbus(session, "--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.ListNames")
    item = next((name for name in re.findall(r"'([^']+)'", names) if name.startswith("org.kde.StatusNotifierItem-")), None)
    if not item:
        return []
    layout = gdbus(session, "--dest", item, "--object-path", "/MenuBar", "--method", "com.canonical.dbusmenu.GetLayout", "--", "0", "-1", "@as []")
    labels = []
    for properties in re.findall(r"\(\d+, \{([^{}]*)\}", layout):
        if "'separator'" in properties:
            labels.append("-")
        else:
            found = re.search(r"'label': <'((?:[^'\\]|\\.)*)'>", properties)
            if found:
                labels.append(found.group(1))
    return labels


def menu_part(labels):
    """The entries of the paste menu: those before the first separator."""
    return labels[:labels.index("-")] if "-" in labels else labels


CASES = {f.__name__: f for f in (copy_duplicate_and_panels, multi_select_delete_and_tour, history_entry_to_menu_and_tray)}
# The cases that read the tray menu over a private session bus.
ON_BUS = {"history_entry_to_menu_and_tray"}


class PrivateBus:
    """A session bus of the test's own, with a notification-area watcher's
    name held on it, so that the program publishes its tray menu there."""

    def __init__(self, desktop, holder):
        self.daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=desktop.env,
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.address = self.daemon.stdout.readline().decode().strip()
        env = dict(desktop.env, DBUS_SESSION_BUS_ADDRESS=self.address)
        self.holder = subprocess.Popen([holder, "org.kde.StatusNotifierWatcher"], env=env, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL)
        answer = self.holder.stdout.readline().decode().strip()
        assert answer == "owned", "the watcher's name was not taken: %r" % answer
        desktop.env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        desktop.env.update({"NO_AT_BRIDGE": "1", "GTK_A11Y": "none"})

    def close(self):
        for process in (self.holder, self.daemon):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()


def main():
    options = run_case.parse_options(CASES, lambda parser: parser.add_argument("--bus-name-holder"))
    needed = ["xclip"] + (["dbus-daemon", "gdbus"] if options.case in ON_BUS else [])
    missing = webdriver.missing_tools() + [tool for tool in needed if shutil.which(tool) is None]
    if options.case in ON_BUS and not (options.bus_name_holder and os.access(options.bus_name_holder, os.X_OK)):
        missing.append("the bus name holder")
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return webdriver.SKIP
    desktop = webdriver.Desktop()
    bus = session = None
    try:
        if options.case in ON_BUS:
            bus = PrivateBus(desktop, options.bus_name_holder)
        session = webdriver.Session(desktop, options.exe)
        CASES[options.case](session, options)
        print("passed: " + options.case)
        return 0
    except BaseException:
        run_case.print_program_log(desktop)
        raise
    finally:
        if session:
            session.close()
        if bus:
            bus.close()
        desktop.close()


if __name__ == "__main__":
    sys.exit(main())
