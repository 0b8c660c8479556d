"""End-to-end cases of the clips dashboard in the program's real main window:
tabs, boards and clips made through the screen, copying to the clipboard,
dragging clips between boards and tabs, the boards' keys, and the order kept
over a restart.

    clips_cases.py --exe PROGRAM --case NAME [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb or WebKitWebDriver is missing."""

import json
import os
import subprocess
import sys
import time

import editor_cases
import frontend_cases
import png
import run_case
import webdriver

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
TOUR_MARKS = [".clips-dashboard-panel_tour", "#dashboard-tabs_tour", "#dashboard-tabs-create-button_tour",
              "#dashboard-tabs-context-menu_tour", ".board-panel_tour", ".board-panel-header_tour", ".clip_tour"]

BOARD_CLIPS = """
const boards = [...document.querySelectorAll('[data-testid=board]')];
return boards.map((b) => [b.querySelector('[data-testid=board-name]').innerText,
  [...b.querySelectorAll(':scope > div > div > div > .clip_tour [data-testid=clip-name], :scope > div > div > .clip_tour [data-testid=clip-name]')].map((n) => n.innerText)]);
"""
HISTORY_DROP = """
const [text, boardName] = arguments;
const row = [...document.querySelectorAll('[data-testid=history-list] .history-item [role=button]')].find((n) => n.innerText.includes(text));
const board = [...document.querySelectorAll('[data-testid=board]')].find((b) => b.querySelector('[data-testid=board-name]').innerText === boardName);
if (!row || !board) return false;
const data = new DataTransfer();
row.dispatchEvent(new DragEvent('dragstart', {bubbles: true, cancelable: true, dataTransfer: data}));
board.dispatchEvent(new DragEvent('dragover', {bubbles: true, cancelable: true, dataTransfer: data}));
board.dispatchEvent(new DragEvent('drop', {bubbles: true, cancelable: true, dataTransfer: data}));
row.dispatchEvent(new DragEvent('dragend', {bubbles: true, dataTransfer: data}));
return true;
"""
CLICK_MENU_ITEM = """
const [menu, label] = arguments;
const item = [...document.querySelectorAll('[data-testid=' + menu + '] [role=menuitem]')].find((n) => n.innerText.trim() === label);
if (item) item.click();
return Boolean(item);
"""


def clipboard_text(session):
    return subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=session.desktop.env, timeout=10,
                          capture_output=True).stdout.decode()


def wait_for_clipboard(session, text, timeout=20):
    deadline = time.time() + timeout
    seen = None
    while time.time() < deadline:
        seen = clipboard_text(session)
        if seen == text:
            return
        time.sleep(0.2)
    raise AssertionError("the clipboard holds %r, not %r" % (seen, text))


def board_clips(session):
    return {name: clips for name, clips in session.script(BOARD_CLIPS)}


def wait_until(session, predicate, what, timeout=20):
    deadline = time.time() + timeout
    value = None
    while time.time() < deadline:
        value = board_clips(session)
        if predicate(value):
            return value
        time.sleep(0.2)
    raise AssertionError("%s; the boards show %r" % (what, value))


def menu_item(session, menu, label):
    session.wait_for("return document.querySelector('[data-testid=%s]') !== null" % menu)
    assert session.script(CLICK_MENU_ITEM, menu, label), "no %r in %s" % (label, menu)


def element(session, selector):
    found = session._request("POST", "/session/%s/element" % session.id, {"using": "css selector", "value": selector})
    return list(found.values())[0]


def type_text(session, selector, text):
    session._request("POST", "/session/%s/element/%s/value" % (session.id, element(session, selector)), {"text": text})


def drag(session, source, target, hold_ms=700, over_ms=300):
    """Press on `source`, hold, move a little, move onto `target`, wait, release."""
    actions = [
        {"type": "pointerMove", "duration": 0, "origin": {ELEMENT: element(session, source)}, "x": 0, "y": 0},
        {"type": "pointerDown", "button": 0},
        {"type": "pause", "duration": hold_ms},
        {"type": "pointerMove", "duration": 100, "origin": "pointer", "x": 8, "y": 8},
        {"type": "pointerMove", "duration": 300, "origin": {ELEMENT: element(session, target)}, "x": 0, "y": 0},
        {"type": "pause", "duration": over_ms},
        {"type": "pointerMove", "duration": 50, "origin": "pointer", "x": 1, "y": 1},
        {"type": "pause", "duration": 100},
        {"type": "pointerUp", "button": 0},
    ]
    session._request("POST", "/session/%s/actions" % session.id,
                     {"actions": [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": actions}]})
    session._request("DELETE", "/session/%s/actions" % session.id)


MARK = """
const [container, label, name, attribute] = arguments;
const found = [...document.querySelectorAll(container)].find((c) => c.querySelector(label).innerText === name);
if (found) found.setAttribute(attribute, 'marked');
return Boolean(found);
"""


def mark(session, container, label, name, attribute):
    assert session.script(MARK, container, label, name, attribute), "no %s named %r" % (container, name)
    return "[%s=marked]" % attribute


def mark_board(session, name):
    """A selector for the header name of the board named `name`."""
    return mark(session, "[data-testid=board]", "[data-testid=board-name]", name, "data-e2e-board") + " [data-testid=board-name]"


def mark_clip(session, name):
    """A selector for the card of the clip named `name`."""
    return mark(session, ".clip_tour", "[data-testid=clip-name]", name, "data-e2e-clip") + " [role=button]"


def key(session, name):
    session.script("window.dispatchEvent(new KeyboardEvent('keydown', {key: arguments[0], bubbles: true}))", name)


def start(session):
    session.wait_for(frontend_cases.FIRST_RUN, 30)
    session.script("document.querySelector('[data-testid=start-using]').click()")
    session.wait_for("return document.querySelector('[data-testid=first-run-dialog]') === null")
    session.wait_for("return document.querySelectorAll('[data-testid=tab]').length > 0", 60)


def make_tab_board_clip(session):
    session.script("document.querySelector('[data-testid=add-new]').click()")
    menu_item(session, "add-new-menu", "Add Tab")
    type_text(session, "[aria-label='Tab name']", "E2E Tab\ue007")
    session.wait_for("return [...document.querySelectorAll('[data-testid=tab][aria-selected=true]')].some((n) => n.innerText === 'E2E Tab')")
    session.wait_for("return document.querySelector('[data-testid=dashboard-empty]') !== null")
    # Two boards: the first made from the empty tab, the second from "Add New".
    for name in ("Second Board", "First Board"):
        if name == "Second Board":
            session.script("[...document.querySelectorAll('[data-testid=dashboard-empty] button')][0].click()")
        else:
            session.script("document.querySelector('[data-testid=add-new]').click()")
            menu_item(session, "add-new-menu", "Add Board")
        session.wait_for("return document.querySelector('[aria-label=\"Board name\"]') !== null")
        session.script("document.querySelector('[aria-label=\"Board name\"]').select()")
        type_text(session, "[aria-label='Board name']", name + "\ue007")
        wait_until(session, lambda boards, name=name: name in boards, "the board was not renamed to %s" % name)
        session.script("[...document.querySelectorAll('[data-testid=board-editor] button')].find((b) => b.innerText === 'Done').click()")
    # A clip through the first board's menu, renamed in place.
    session.script("document.querySelector('[data-testid=board-menu-button]').click()")
    menu_item(session, "board-menu", "Add Clip")
    session.wait_for("return document.querySelector('[aria-label=\"Clip name\"]') !== null")
    type_text(session, "[aria-label='Clip name']", "Greeting\ue007")
    wait_until(session, lambda boards: boards.get("First Board") == ["Greeting"], "the new clip is not on the first board")
    # The new clip opened in its editor too: leave it without changes.
    session.script("const editor = document.querySelector('[data-testid=clip-editor]');"
                   " if (editor) [...editor.querySelectorAll('button')].find((b) => b.innerText === 'Cancel').click()")
    session.wait_for("return document.querySelector('[data-testid=clip-editor]') === null")


def set_value(session, name, value):
    clips = run_case.post(session, "get_active_collection_with_clips")["value"]["clips"]
    item = next(clip for clip in clips if clip["name"] == name)
    assert run_case.post(session, "update_item_by_id", {"updatedItem": {"itemId": item["itemId"], "value": value}})["value"] == "ok"
    return item["itemId"]


def screenshot(session, options, name):
    session.async_script("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 300)));")
    image = session.screenshot_png()
    if options.artifacts:
        os.makedirs(options.artifacts, exist_ok=True)
        with open(os.path.join(options.artifacts, name), "wb") as out:
            out.write(image)
    return png.luminance_variance(image)


def dashboard_main_path(session, options):
    start(session)
    missing = [mark for mark in TOUR_MARKS if not session.script("return document.querySelector(arguments[0]) !== null", mark)]
    assert missing == [], "tour marks missing: %r" % missing
    make_tab_board_clip(session)
    value = "corvanta clip %d" % os.getpid()
    set_value(session, "Greeting", value)
    time.sleep(0.5)
    session.script("document.querySelector('.clip_tour [data-testid=clip-copy]').click()")
    wait_for_clipboard(session, value)

    # Drag it to the other board, in organize mode (5 px starts the drag).
    session.script("document.querySelector('[data-testid=tabs-menu]').click()")
    menu_item(session, "tabs-context-menu", "Organize Layout")
    drag(session, mark_clip(session, "Greeting"), mark_board(session, "Second Board"))
    boards = wait_until(session, lambda boards: boards.get("Second Board") == ["Greeting"] and boards.get("First Board") == [],
                        "the clip did not move to the second board")

    # The boards' keys: Tab into the boards, Enter copies the selected clip.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"other", env=session.desktop.env, timeout=10, check=True)
    session.script("document.activeElement && document.activeElement.blur()")
    key(session, "Tab")
    session.wait_for("return document.querySelector('.clip_tour .ring-blue-400') !== null")
    key(session, "Enter")
    wait_for_clipboard(session, value)
    variance = screenshot(session, options, "clips-dashboard.png")
    assert variance > 50, "the dashboard looks blank (luminance variance %.1f)" % variance
    text = session.script("return document.body.innerText")
    for shown in ("E2E Tab", "First Board", "Second Board", "Greeting"):
        assert shown in text, "%r is not shown" % shown

    # A history entry dropped on a board becomes a clip named after it (the
    # page's own drag events: the driver's pointer does not start native drags).
    entry = "corvanta entry %d" % os.getpid()
    frontend_cases.copy_with_xclip(session, entry)
    frontend_cases.wait_for_rows(session, lambda rows: entry in rows, "the copied text did not reach the history")
    assert session.script(HISTORY_DROP, entry, "First Board"), "no history row or board to drag between"
    wait_until(session, lambda boards: boards.get("First Board") == [entry], "the dropped entry did not become a clip")

    # Over another tab for 600 ms: the clip moves into that tab's first board.
    drag(session, mark_clip(session, "Greeting"), "[data-testid=tab]", over_ms=900)
    session.wait_for("return document.querySelector('[data-testid=tab][aria-selected=true]').innerText !== 'E2E Tab'")
    wait_until(session, lambda boards: any("Greeting" in clips for clips in boards.values()), "the clip is not on the other tab")
    time.sleep(1)
    stored = {clip["name"]: clip for clip in run_case.post(session, "get_active_collection_with_clips")["value"]["clips"]}
    assert stored["Greeting"]["tabId"] != stored["First Board"]["tabId"], "the move to the other tab was not stored"
    order_before = sorted((clip["parentId"] or "", clip["orderNumber"], name) for name, clip in stored.items())

    # The order survives a restart.
    session.close()
    run_case.end_program(session.desktop)
    session2 = webdriver.Session(session.desktop, session.executable)
    try:
        session2.wait_for("return window.__corvantaBridge ? true : null;", 30)
        run_case.wait_for_start(session2)
        after = {clip["name"]: clip for clip in run_case.post(session2, "get_active_collection_with_clips")["value"]["clips"]}
        assert sorted((clip["parentId"] or "", clip["orderNumber"], name) for name, clip in after.items()) == order_before
    finally:
        session2.close()
    print("boards after the moves: %r, luminance variance %.1f" % (boards, variance))


def pointer_drag_by(session, selector, dx, dy):
    """Press on `selector`, move it by (dx, dy) pixels and release."""
    actions = [
        {"type": "pointerMove", "duration": 0, "origin": {ELEMENT: element(session, selector)}, "x": 0, "y": 0},
        {"type": "pointerDown", "button": 0},
        {"type": "pointerMove", "duration": 200, "origin": "pointer", "x": dx, "y": dy},
        {"type": "pointerUp", "button": 0},
    ]
    session._request("POST", "/session/%s/actions" % session.id,
                     {"actions": [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": actions}]})
    session._request("DELETE", "/session/%s/actions" % session.id)


def hover(session, selector):
    actions = [{"type": "pointerMove", "duration": 100, "origin": {ELEMENT: element(session, selector)}, "x": 0, "y": 0}]
    session._request("POST", "/session/%s/actions" % session.id,
                     {"actions": [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": actions}]})


def stored_sizes(session, name):
    text = session.script("return localStorage.getItem(arguments[0])", "PanelGroup:sizes:" + name)
    return json.loads(text) if text else None


def visible_text(session, selector):
    return session.script("const n = document.querySelector(arguments[0]); return n ? n.innerText : null;", selector)


def open_clip_menu(session, name, *submenus):
    session.script("document.querySelector(arguments[0]).click()", mark_clip(session, name).replace(" [role=button]", " [data-testid=clip-menu-button]"))
    session.wait_for("return document.querySelector('[data-testid=clip-menu]') !== null")
    for label in submenus:
        assert session.script(CLICK_MENU_ENTRY, label), "no %r in the clip menu" % label


CLICK_MENU_ENTRY = """
const item = [...document.querySelectorAll('[data-testid=clip-menu] [role=menuitem]')]
  .find((n) => n.querySelector('span') && n.querySelector('span').innerText.trim() === arguments[0]);
if (item) item.click();
return Boolean(item);
"""


def dashboard_views(session, options):
    """The divider sizes kept over a reload, a custom icon, the note card on
    hover, the large view of a clip, finding in a clip and "Done Edit", all in
    the real window."""
    start(session)
    make_tab_board_clip(session)
    value = "corvanta view %d" % os.getpid()
    item_id = set_value(session, "Greeting", value)
    assert run_case.post(session, "update_item_by_id", {"updatedItem": {"itemId": item_id, "description": "**Remember** this"}})["value"] == "ok"

    # Pinning shows the pinned strip above the boards; both dividers move.
    open_clip_menu(session, "Greeting", "Pin")
    session.wait_for("return document.querySelector('[data-panel-group=ClipsDashboard] [data-testid=panel-divider]') !== null")
    pointer_drag_by(session, "[data-panel-group=ClipsDashboard] [data-testid=panel-divider]", 0, 60)
    pointer_drag_by(session, "[data-panel-group=HistoryAndClips] [data-testid=panel-divider]", 80, 0)
    pinned, history = stored_sizes(session, "ClipsDashboard"), stored_sizes(session, "HistoryAndClips")
    assert pinned and pinned[0] > 12, "the pinned strip did not grow: %r" % pinned
    assert history and len(history) == 2, "the history divider was not kept: %r" % history
    session.script("location.reload()")
    session.wait_for("return document.querySelectorAll('[data-testid=tab]').length > 0", 60)
    try:
        session.wait_for("return document.querySelectorAll('[data-panel-group=ClipsDashboard] > [data-panel-id]').length === 2", 30)
    except AssertionError:
        raise AssertionError("no pinned strip after the reload; ui-store %r, text %r" % (
            session.script("return localStorage.getItem('ui-store')"), session.script("return document.body.innerText")[:400]))
    shown = session.script("return [...document.querySelectorAll('[data-panel-group=ClipsDashboard] > [data-panel-id]')].map((n) => Number(n.dataset.panelSize))")
    assert abs(shown[0] - pinned[0]) < 0.2, "the pinned strip came back at %r, not %r" % (shown, pinned)
    wait_until(session, lambda boards: boards.get("First Board") == ["Greeting"], "the clip is not on its board after the reload")

    # A pictogram from the catalogue replaces the kind icon.
    open_clip_menu(session, "Greeting", "Manage", "Clip Icon", "Custom Icon")
    # The grid fills once the catalogue has loaded with this first use.
    session.wait_for("return document.querySelector('[data-testid=clip-menu] [aria-label=Rocket]') !== null")
    session.script("document.querySelector('[data-testid=clip-menu] [aria-label=Rocket]').click()")
    session.wait_for("return document.querySelector('.clip_tour [data-testid=clip-icon][title=Rocket]') !== null")

    # The note opens as a card after the hover delay, its Markdown rendered.
    hover(session, mark_clip(session, "Greeting"))
    session.wait_for("const c = document.querySelector('[data-testid=clip-note-card]'); return c !== null && c.querySelector('strong') !== null && c.innerText.includes('Remember this');", 15)
    hover(session, "[data-testid=tab]")

    # The large view shows the clip with its value, and closes.
    open_clip_menu(session, "Greeting", "View")
    session.wait_for("return document.querySelector('[data-testid=clip-large-view]') !== null")
    large = visible_text(session, "[data-testid=clip-large-view]")
    for text in ("Greeting", value, "Close"):
        assert text in large, "%r is not in the large view: %r" % (text, large)
    variance = screenshot(session, options, "clips-large-view.png")
    assert variance > 50, "the large view looks blank (luminance variance %.1f)" % variance
    session.script("document.querySelector('[data-testid=large-view-close]').click()")
    session.wait_for("return document.querySelector('[data-testid=clip-large-view]') === null")

    # "Find in Clip" over the open card marks the matches in its text.
    open_clip_menu(session, "Greeting", "Open")
    session.wait_for("return document.querySelector('[data-testid=clip-details]') !== null")
    session.script("document.querySelector('[data-testid=clip-find-button]').click()")
    session.wait_for("return document.querySelector('[data-testid=clip-find] input') !== null")
    type_text(session, "[data-testid=clip-find] input", "VIEW")
    session.wait_for("return [...document.querySelectorAll('[data-testid=clip-find-hit]')].map((n) => n.innerText).join() === 'view'")
    type_text(session, "[data-testid=clip-find] input", "\ue00c\ue00c")
    session.wait_for("return document.querySelector('[data-testid=clip-find]') === null")

    # While edited, the card's own row writes its note; "Done Edit" in the
    # tabs bar closes the editor.
    open_clip_menu(session, "Greeting", "Edit Clip")
    session.wait_for("return document.querySelector('[data-testid=clip-editor]') !== null", 30)
    session.script("document.querySelector('[data-testid=clip-face-editor] [title=\"Edit Note\"]').click()")
    session.wait_for("return document.querySelector('[aria-label=\"Enter clip note\"]') !== null")
    session.script("document.querySelector('[aria-label=\"Enter clip note\"]').select()")
    type_text(session, "[aria-label='Enter clip note']", "Note from the card")
    session.script("document.querySelector('[aria-label=\"Enter clip note\"]').blur()")
    editor_cases.wait_until("the note was not stored", lambda: editor_cases.stored_clip(session, item_id)["description"] == "Note from the card")
    assert "Done Edit" in visible_text(session, "#dashboard-tabs_tour")
    session.script("document.querySelector('[data-testid=done-edit]').click()")
    session.wait_for("return document.querySelector('[data-testid=clip-editor]') === null && document.querySelector('[data-testid=done-edit]') === null")

    # "Add to Menu" opens the menu editor adding a link to the clip, made
    # where the user adds it (here above the first entry).
    open_clip_menu(session, "Greeting", "Add to Menu")
    session.wait_for("return document.querySelector('[data-testid=menu-count]')?.innerText === 'Select item to add a menu after'", 30)
    editor_cases.click_add_here(session)
    session.wait_for("return [...document.querySelectorAll('[data-testid=menu-editor] [role=treeitem]')].some((n) => n.innerText.includes('Greeting'))", 30)
    print("pinned strip %r, history split %r, large view variance %.1f" % (pinned, history, variance))


def card_edit_and_preview(session, options):
    """An open card's preview of a long line with an unclosed copy tag, the
    editor moved to the large view and back, and Save writing the card's
    open name field first."""
    start(session)
    make_tab_board_clip(session)
    item_id = set_value(session, "Greeting", "[copy]" + "x" * 450)
    # The value was set behind the page's back: read it again.
    session.script("location.reload()")
    session.wait_for("return document.querySelectorAll('[data-testid=tab]').length > 0", 60)
    wait_until(session, lambda boards: boards.get("First Board") == ["Greeting"], "the clip is not on its board after the reload")

    # 456 characters on one line: 400 shown, the tag closed, "+56 chars".
    open_clip_menu(session, "Greeting", "Open")
    session.wait_for("return document.querySelector('[data-testid=clip-details]') !== null")
    shown = visible_text(session, "[data-testid=clip-details] pre")
    assert shown == "[copy]" + "x" * 394 + "[/copy]", "the preview is %r" % shown
    more = visible_text(session, "[data-testid=clip-more]")
    assert more.split() == ["+56", "chars", "Show", "all"], "the more button reads %r" % more
    session.script("document.querySelector('[data-testid=clip-more]').click()")
    session.wait_for("return document.querySelector('[data-testid=clip-more]').innerText.trim() === 'show less'")
    assert visible_text(session, "[data-testid=clip-details] pre") == "[copy]" + "x" * 450

    # The editor moves to the large view and back to the card.
    open_clip_menu(session, "Greeting", "Edit Clip")
    session.wait_for("return document.querySelector('.clip_tour [data-testid=clip-editor]') !== null", 30)
    session.script("document.querySelector('[aria-label=\"Expand Edit\"]').click()")
    session.wait_for("return document.querySelector('[data-testid=clip-large-view] [data-testid=clip-editor]') !== null"
                     " && document.querySelectorAll('[data-testid=clip-editor]').length === 1")
    assert "Save" in visible_text(session, "[data-testid=clip-large-view]")
    session.script("document.querySelector('[aria-label=\"Close Expand Edit\"]').click()")
    session.wait_for("return document.querySelector('[data-testid=clip-large-view]') === null"
                     " && document.querySelector('.clip_tour [data-testid=clip-editor]') !== null")

    # Save with the name field open: a blank name stops the save, a good one
    # is written before the value and the editor closes.
    session.script("[...document.querySelectorAll('[data-testid=clip-face-editor] button')].find((b) => b.innerText === 'Rename').click()")
    session.wait_for("return document.querySelector('[aria-label=\"Clip name\"]') !== null")
    session.script("document.querySelector('[aria-label=\"Clip name\"]').select()")
    type_text(session, "[aria-label='Clip name']", " ")
    session.script("document.querySelector('[data-testid=editor-save]').click()")
    session.wait_for("const a = document.querySelector('.clip_tour [role=alert]'); return a !== null && a.innerText === 'Too short'")
    assert session.script("return document.querySelector('[data-testid=clip-editor]') !== null"), "a blank name closed the editor"
    session.script("document.querySelector('[aria-label=\"Clip name\"]').select()")
    type_text(session, "[aria-label='Clip name']", "Saved Greeting")
    session.script("document.querySelector('[data-testid=editor-save]').click()")
    session.wait_for("return document.querySelector('[data-testid=clip-editor]') === null", 30)
    editor_cases.wait_until("the name was not stored", lambda: editor_cases.stored_clip(session, item_id)["name"] == "Saved Greeting")
    wait_until(session, lambda boards: boards.get("First Board") == ["Saved Greeting"], "the card does not show the saved name")


def template_clipboard_field(session, options):
    """An open template card shows the clipboard in its clipboard field, and
    follows a new copy."""
    start(session)
    make_tab_board_clip(session)
    item_id = set_value(session, "Greeting", "Pasted: {{clipboard}}")
    fields = {"templateOptions": [{"id": "1", "label": "Clipboard", "type": "text", "value": "", "isEnable": True}], "formOptions": {"fields": []}}
    assert run_case.post(session, "update_item_by_id", {"updatedItem": {"itemId": item_id, "isTemplate": True,
                                                                        "formTemplateOptions": json.dumps(fields)}})["value"] == "ok"
    # The clip was changed behind the page's back: nothing tells the page, so
    # it reads the clips again. Without this the card opens with whatever the
    # page last read, which on a loaded machine is the empty clip.
    session.script("window.__e2eOldPage = true; location.reload()")
    session.wait_for("return !window.__e2eOldPage && [...document.querySelectorAll('.clip_tour [data-testid=clip-name]')]"
                     ".some((n) => n.innerText.trim() === 'Greeting')", 60)
    first = "first copy %d" % os.getpid()
    frontend_cases.copy_with_xclip(session, first)
    open_clip_menu(session, "Greeting", "Open")
    session.wait_for("return (document.querySelector('[data-testid=template-clipboard]')?.innerText ?? '') === %s" % json.dumps(first), 30)
    session.wait_for("return (document.querySelector('[data-testid=template-preview]')?.innerText ?? '') === %s" % json.dumps("Pasted: " + first), 30)
    second = "second copy %d" % os.getpid()
    frontend_cases.copy_with_xclip(session, second)
    session.wait_for("return (document.querySelector('[data-testid=template-clipboard]')?.innerText ?? '') === %s" % json.dumps(second), 30)
    session.wait_for("return (document.querySelector('[data-testid=template-preview]')?.innerText ?? '') === %s" % json.dumps("Pasted: " + second), 30)


CASES = {f.__name__: f for f in (dashboard_main_path, dashboard_views, card_edit_and_preview, template_clipboard_field)}


if __name__ == "__main__":
    run_case.CASES = CASES
    sys.exit(run_case.main())
