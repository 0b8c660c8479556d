"""End-to-end cases of the history screen and its hand-over to the boards in
the program's real windows: entries chosen with "Add to Board" and placed on a
board, an entry held and dragged onto a board, Ctrl+F in split view handing
the search to the history window, and Alt+Arrow Down opening the entry menu.

    history_cases.py --exe PROGRAM --case NAME [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb or WebKitWebDriver is missing."""

import os
import sys
import time

import clips_cases
import frontend_cases
import run_case
import titlebar_cases

# Records every create_item request the page sends from now on.
SPY_CREATE = """
const channel = window.webkit.messageHandlers.corvanta;
const send = channel.postMessage.bind(channel);
window.__created = [];
channel.postMessage = (text) => { const m = JSON.parse(text); if (m.cmd === 'create_item') window.__created.push(m.args.item); return send(text); };
"""
ROW = "[...document.querySelectorAll('[data-testid=history-list] .history-item [role=button]')].find((n) => n.innerText.includes(arguments[0]))"


def history_ids(session, values):
    """The stored ids of the entries holding `values`, in that order."""
    rows = run_case.post(session, "get_clipboard_history", {"limit": 50, "offset": 0})["value"]
    by_value = {row["value"]: row["historyId"] for row in rows}
    return [by_value[value] for value in values]


def stored_clips_on(session, board_name):
    data = run_case.post(session, "get_active_collection_with_clips")["value"]["clips"]
    board = next(item for item in data if item["isBoard"] and item["name"] == board_name)
    return sorted((item for item in data if item["isClip"] and item["parentId"] == board["itemId"]), key=lambda item: item["orderNumber"])


def wait_for_stored(session, board_name, predicate, what, timeout=20):
    deadline = time.time() + timeout
    clips = None
    while time.time() < deadline:
        clips = stored_clips_on(session, board_name)
        if predicate(clips):
            return clips
        time.sleep(0.2)
    raise AssertionError("%s; %s holds %r" % (what, board_name, [(clip["name"], clip["value"]) for clip in clips]))


def boards_and_history(session, *texts):
    """A tab with "First Board" and "Second Board", and the texts copied, the last on top."""
    clips_cases.start(session)
    clips_cases.make_tab_board_clip(session)
    for text in texts:
        frontend_cases.copy_with_xclip(session, text)
        frontend_cases.wait_for_rows(session, lambda rows, text=text: rows[:1] == [text], "%r is not on top" % text)
        time.sleep(0.6)


def add_to_board_makes_clips(session, options):
    apple, pear = "corvanta apple %d" % os.getpid(), "corvanta pear %d" % os.getpid()
    boards_and_history(session, apple, pear)
    session.script(SPY_CREATE)
    # Ctrl+click selects the two entries; the panel menu hands them to the boards.
    for text in (apple, pear):
        session.script("const row = %s; row.dispatchEvent(new MouseEvent('click', {bubbles: true, ctrlKey: true}))" % ROW, text)
    session.wait_for("return document.querySelectorAll('[data-testid=history-list] .history-item input[type=checkbox]:checked, [data-testid=history-list] .bg-amber-50').length >= 2")
    session.script("document.querySelector('[data-testid=panel-menu-button]').click()")
    clips_cases.menu_item(session, "panel-menu", "Add to Board")
    session.wait_for("return document.querySelectorAll('[data-testid=add-zone]').length === 2")
    assert session.script("return [...document.querySelectorAll('[data-testid=add-zone]')].map((n) => n.innerText)") == ["Click To Add"] * 2
    zone = clips_cases.mark(session, "[data-testid=board]", "[data-testid=board-name]", "Second Board", "data-e2e-board") + " [data-testid=add-zone]"
    session._request("POST", "/session/%s/element/%s/click" % (session.id, clips_cases.element(session, zone)), {})
    shown = clips_cases.wait_until(session, lambda boards: sorted(boards.get("Second Board", [])) == sorted([apple, pear]),
                                   "the two entries are not clips on the second board")
    stored = wait_for_stored(session, "Second Board", lambda clips: len(clips) == 2, "two clips are not stored")
    assert sorted(clip["value"] for clip in stored) == sorted([apple, pear]), stored
    sent = session.script("return window.__created")
    assert sorted(item["historyId"] for item in sent) == sorted(history_ids(session, [apple, pear])), sent
    session.wait_for("return document.querySelector('[data-testid=add-zone]') === null")
    print("second board shows %r; stored values %r" % (shown["Second Board"], [clip["value"] for clip in stored]))


def held_drag_onto_board(session, options):
    text = "corvanta carried %d" % os.getpid()
    boards_and_history(session, text)
    x, y = session.script("const r = %s.getBoundingClientRect(); return [Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)]" % ROW, text)
    frontend_cases.pointer_actions(session, [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport", "duration": 0},
                                             {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 500},
                                             {"type": "pointerMove", "x": x + 3, "y": y + 3, "origin": "viewport", "duration": 50}])
    session.wait_for("return document.querySelector('[data-testid=drag-preview] [data-history-row]') !== null", 10)
    preview = session.script("return document.querySelector('[data-testid=drag-preview]').innerText")
    assert text in preview, preview
    board = clips_cases.mark(session, "[data-testid=board]", "[data-testid=board-name]", "Second Board", "data-e2e-board")
    bx, by = frontend_cases.centre_of(session, board)
    frontend_cases.pointer_actions(session, [{"type": "pointerMove", "x": bx, "y": by, "origin": "viewport", "duration": 300},
                                             {"type": "pause", "duration": 100}, {"type": "pointerUp", "button": 0}])
    clips_cases.wait_until(session, lambda boards: boards.get("Second Board") == [text], "the carried entry is not a clip on the board")
    stored = wait_for_stored(session, "Second Board", lambda clips: len(clips) == 1, "no clip stored")
    assert stored[0]["value"] == text and stored[0]["name"] == text, stored
    session.wait_for("return document.querySelector('[data-testid=drag-preview]') === null", 10)


def find_in_split_view(session, options):
    session.wait_for(frontend_cases.FIRST_RUN)
    session.script("document.querySelector('[data-testid=start-using]').click()")
    main, history = frontend_cases.open_history_window(session)
    session.switch_to_window(history)
    session.wait_for("return document.querySelector('[data-testid=history-search]') !== null", 30)
    session.script("document.activeElement && document.activeElement.blur()")
    session.switch_to_window(main)
    session.wait_for("return document.querySelector('[data-testid=clips-dashboard]') !== null", 30)
    assert session.script("return document.querySelector('[data-testid=history-search]')") is None
    session.script("document.activeElement && document.activeElement.blur()")
    titlebar_cases.keys(session, titlebar_cases.CTRL, "f")
    session.switch_to_window(history)
    session.wait_for("return document.visibilityState === 'visible'")
    session.wait_for("return document.activeElement && document.activeElement.dataset.testid === 'history-search'", 15)
    session.wait_for("return localStorage.getItem('find-in-history-asked-at') === null", 5)
    frontend_cases.wait_for_text(session, "Find in history")


def alt_arrow_down_opens_entry_menu(session, options):
    text = "corvanta menu %d" % os.getpid()
    boards_and_history(session, text)
    session.script("document.activeElement && document.activeElement.blur()")
    titlebar_cases.keys(session, titlebar_cases.DOWN)
    session.wait_for("const r = document.querySelector('[data-testid=history-list] .ring-blue-400'); return r !== null && r.innerText.includes(%r)" % text)
    titlebar_cases.keys(session, "\ue00a", titlebar_cases.DOWN)
    session.wait_for("return document.querySelector('[data-testid=entry-menu]') !== null", 10)
    items = session.script("return [...document.querySelectorAll('[data-testid=entry-menu] [role=menuitem]')].map((n) => n.innerText.trim())")
    assert items[0] == "Select" and items[1].startswith("Copy & Paste") and "Delete" in " ".join(items), items
    offset = session.script("const m = document.querySelector('[data-testid=entry-menu]').getBoundingClientRect();"
                            " const r = %s.getBoundingClientRect(); return [Math.round(m.left - r.left), Math.round(m.top - r.top)]" % ROW, text)
    # Placed 50 px right of and 20 px below the row's corner (unless the window's edge moved it).
    assert offset == [50, 20], offset
    titlebar_cases.keys(session, titlebar_cases.ESCAPE)
    session.wait_for("return document.querySelector('[data-testid=entry-menu]') === null", 10)


def search_marks_and_locates(session, options):
    clips_cases.start(session)
    clips_cases.make_tab_board_clip(session)
    # Back on the first tab: the clip lies on another one.
    first_tab = session.script("return document.querySelector('[data-testid=tab]').innerText")
    session.script("document.querySelector('[data-testid=tab]').click()")
    session.wait_for("return document.querySelector('[data-testid=tab][aria-selected=true]').innerText === %r" % first_tab)
    session.script("document.activeElement && document.activeElement.blur()")
    titlebar_cases.keys(session, "/")
    session.wait_for("return document.activeElement && document.activeElement.id === 'global-search'")
    for character in "greet":
        titlebar_cases.keys(session, character)
    session.wait_for("return document.querySelector('[data-testid=global-search-panel] [data-testid=clip-name-hit]') !== null")
    marked = session.script("return [...document.querySelectorAll('[data-testid=global-search-panel] [data-testid=clip-name-hit]')].map((n) => n.innerText)")
    assert marked == ["Greet"], marked
    card = "[data-testid=global-search-panel] .clip_tour [role=button]"
    frontend_cases.pointer_actions(session, [{"type": "pointerMove", "duration": 100, "origin": {clips_cases.ELEMENT: clips_cases.element(session, card)}, "x": 0, "y": 0}])
    session.wait_for("const b = document.querySelector('[data-testid=global-search-panel] [data-testid=clip-locate]'); return b !== null && b.getBoundingClientRect().width > 0")
    session._request("POST", "/session/%s/element/%s/click" % (session.id, clips_cases.element(session, "[data-testid=global-search-panel] [data-testid=clip-locate]")), {})
    session.wait_for("return document.querySelector('[data-testid=global-search-panel]') === null")
    session.wait_for("return document.querySelector('[data-testid=tab][aria-selected=true]').innerText === 'E2E Tab'")
    session.wait_for("const c = document.querySelector('[data-testid=clips-dashboard] .clip_tour [data-testid=clip-details]'); return c !== null", 10)
    frontend_cases.wait_for_text(session, "Greeting")


CASES = {f.__name__: f for f in (add_to_board_makes_clips, held_drag_onto_board, find_in_split_view, alt_arrow_down_opens_entry_menu,
                                 search_marks_and_locates)}


if __name__ == "__main__":
    run_case.CASES = CASES
    sys.exit(run_case.main())
