"""End-to-end case of the global search in the program's real main window: a
clip, a board and a menu entry made through commands are found from the
bar's field, Enter copies the clip and the menu entry to the clipboard, and a
board opens its tab; a screenshot of the open panel is checked for its texts.

    search_cases.py --exe PROGRAM --case NAME [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb or WebKitWebDriver is missing."""

import os
import subprocess
import sys
import time

import clips_cases
import run_case
import titlebar_cases

TAB = "\ue004"
UP = "\ue013"
PANEL_OPEN = "return document.querySelector('[data-testid=global-search-panel]') !== null"
PANEL_CLOSED = "return document.querySelector('[data-testid=global-search-panel]') === null"
TAB_TEXTS = "return [...document.querySelectorAll('[data-testid=global-search-panel] [role=tab]')].map((n) => n.innerText.replace(/\\s+/g, ' ').trim())"
SELECTED = "const n = document.querySelector('[data-testid=global-search-panel] [data-selected]'); return n ? n.innerText.trim() : null"


def create(session, item):
    answer = run_case.post(session, "create_item", {"item": item})
    assert answer.get("ok") and isinstance(answer["value"], str), answer
    return answer["value"]


def make_items(session, pid):
    """A board with a clip on the first tab and a menu entry in a submenu."""
    data = run_case.post(session, "get_active_collection_with_clips")["value"]
    collection = data["collection"]["collectionId"]
    tab = sorted(data["tabs"], key=lambda tab: tab["tabOrderNumber"])[0]
    board = create(session, {"name": "Found Board", "isBoard": True, "tabId": tab["tabId"], "parentId": None,
                             "orderNumber": 0, "collectionId": collection})
    create(session, {"name": "Searchable Clip", "isClip": True, "value": "clip value %d" % pid, "parentId": board,
                     "tabId": tab["tabId"], "orderNumber": 0, "collectionId": collection})
    folder = create(session, {"name": "Search Folder", "isMenu": True, "isActive": True, "isFolder": True, "parentId": None,
                              "tabId": None, "orderNumber": 0, "collectionId": collection, "value": ""})
    create(session, {"name": "Searchable Menu", "isMenu": True, "isActive": True, "parentId": folder, "tabId": None,
                     "orderNumber": 0, "collectionId": collection, "value": "menu value %d" % pid, "isText": True})
    return tab


def search_for(session, term):
    """Opens the panel with the "/" key and types the term into the field."""
    session.script("document.activeElement && document.activeElement.blur()")
    titlebar_cases.keys(session, "/")
    session.wait_for(PANEL_OPEN)
    session.wait_for("return document.activeElement && document.activeElement.id === 'global-search'")
    for character in term:
        titlebar_cases.keys(session, character)
    session.wait_for("return document.getElementById('global-search').value === %r" % term)


def wait_for_tabs(session, expected, timeout=20):
    deadline = time.time() + timeout
    shown = None
    while time.time() < deadline:
        shown = session.script(TAB_TEXTS)
        if shown == expected:
            return
        time.sleep(0.1)
    raise AssertionError("the group tabs show %r, not %r" % (shown, expected))


def global_search_finds_and_copies(session, options):
    pid = os.getpid()
    clips_cases.start(session)
    home_tab = make_items(session, pid)

    # A clip and a menu entry named alike: the clips group shows first.
    search_for(session, "searchable")
    wait_for_tabs(session, ["Clips 1", "Boards 0", "Menus 1"])
    variance = titlebar_cases.check_screenshot(session, options, "global-search-panel.png",
                                               ["Clips", "Boards", "Menus", "Found Board", home_tab["tabName"] or "Tab 1", "Searchable Clip"])
    titlebar_cases.keys(session, titlebar_cases.DOWN)
    assert "Searchable Clip" in session.script(SELECTED)
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"other", env=session.desktop.env, timeout=10, check=True)
    titlebar_cases.keys(session, titlebar_cases.ENTER)
    clips_cases.wait_for_clipboard(session, "clip value %d" % pid)
    session.wait_for(PANEL_CLOSED)

    # Tab to the menus: the submenu is kept above its entry, which Enter copies.
    search_for(session, "searchable")
    wait_for_tabs(session, ["Clips 1", "Boards 0", "Menus 1"])
    titlebar_cases.keys(session, TAB)
    session.wait_for("return document.body.innerText.includes('Search Folder')")
    rows = session.script("return [...document.querySelectorAll('[data-testid=search-menu-entry]')].map((n) => [n.innerText.trim(), n.style.paddingLeft])")
    assert rows == [["Search Folder", "8px"], ["Searchable Menu", "24px"]], rows
    titlebar_cases.keys(session, UP)
    assert session.script(SELECTED) == "Searchable Menu"
    titlebar_cases.keys(session, titlebar_cases.ENTER)
    clips_cases.wait_for_clipboard(session, "menu value %d" % pid)
    session.wait_for(PANEL_CLOSED)

    # A board: its tab becomes current on the history route; Escape closes.
    search_for(session, "found board")
    wait_for_tabs(session, ["Clips 0", "Boards 1", "Menus 0"])
    titlebar_cases.keys(session, titlebar_cases.DOWN)
    titlebar_cases.keys(session, titlebar_cases.ENTER)
    session.wait_for(PANEL_CLOSED)
    session.wait_for("return location.pathname === '/history'")
    session.wait_for("return document.querySelector('[data-testid=tab][aria-selected=true]').innerText === %r" % (home_tab["tabName"] or "Tab 1"))
    search_for(session, "zz nothing")
    session.wait_for("return document.body.innerText.includes('Nothing found in clips, boards or menus.')")
    titlebar_cases.keys(session, titlebar_cases.ESCAPE)
    session.wait_for(PANEL_CLOSED)
    print("global search panel: luminance variance %.1f" % variance)


CASES = {f.__name__: f for f in (global_search_finds_and_copies,)}


if __name__ == "__main__":
    run_case.CASES = CASES
    sys.exit(run_case.main())
