"""End-to-end cases of the clip and menu editors in the program's real main
window: a clip's text is edited and saved, and the paste menu gets a new
entry that is renamed in place.

    editor_cases.py --exe PROGRAM --case NAME [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb or WebKitWebDriver is missing."""

import os
import sys
import time

import png
import run_case
from frontend_cases import FIRST_RUN, type_into, wait_for_text

# A clip of the demo collection every fresh HOME starts with.
DEMO_CLIP = "I3dkElWRNRwE9903zLPku"


def start(session):
    session.wait_for(FIRST_RUN)
    session.script("document.querySelector('[data-testid=start-using]').click()")
    session.wait_for("return document.querySelector('[data-testid=first-run-dialog]') === null")


def go(session, path):
    session.script("history.pushState(null, '', arguments[0]); dispatchEvent(new PopStateEvent('popstate'));", path)


def wait_until(what, check, timeout=30):
    deadline = time.time() + timeout
    value = None
    while time.time() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.2)
    raise AssertionError("%s (last: %r)" % (what, value))


def stored_clip(session, item_id):
    answer = run_case.post(session, "get_active_collection_with_clips")
    return next(clip for clip in answer["value"]["clips"] if clip["itemId"] == item_id)


def menu_names(session):
    return [item["name"] for item in run_case.post(session, "get_active_collection_with_menu_items")["value"]["items"]]


def keep_screenshot(session, options, name):
    session.async_script("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 300)));")
    image = session.screenshot_png()
    if options.artifacts:
        os.makedirs(options.artifacts, exist_ok=True)
        with open(os.path.join(options.artifacts, name), "wb") as out:
            out.write(image)
    return png.luminance_variance(image)


def clip_edit_saves(session, options):
    start(session)
    go(session, "/clip-edit/" + DEMO_CLIP)
    session.wait_for("return document.querySelector('[data-testid=clip-editor] [data-testid=value-text]') !== null", 60)
    wait_for_text(session, "Computer specs")
    session.script("document.querySelector('[data-testid=value-text]').select()")
    type_into(session, "[data-testid=value-text]", "  edited in the real window  ")
    session.script("document.querySelector('[data-testid=editor-save]').click()")
    wait_until("the edited value was not stored",
               lambda: stored_clip(session, DEMO_CLIP)["value"] == "edited in the real window")
    # The editor closes after saving and the page goes back to the history.
    session.wait_for("return document.querySelector('[data-testid=clip-editor]') === null", 30)
    go(session, "/clip-edit/" + DEMO_CLIP)
    session.wait_for("return document.querySelector('[data-testid=value-text]')?.value === 'edited in the real window'", 30)
    for text in ("Save", "Cancel", "Computer specs"):
        wait_for_text(session, text)
    variance = keep_screenshot(session, options, "clip-editor.png")
    assert variance > 50, "the open editor looks blank (luminance variance %.1f)" % variance
    print("open editor luminance variance %.1f" % variance)


def menu_add_and_rename(session, options):
    start(session)
    go(session, "/menu")
    session.wait_for("return document.querySelectorAll('div[role=treeitem]').length > 0", 60)
    for selector in ("#menu-find_tour", "#menu-main-list_tour", "#add-menu-item__tour", "#menu-icon-menu-button_tour", "#tabs-menu_tour"):
        assert session.script("return document.querySelector(arguments[0]) !== null", selector), selector
    session.script("""
        const select = document.querySelector('#add-menu-item__tour select');
        select.value = 'item';
        select.dispatchEvent(new Event('change', {bubbles: true}));""")
    wait_until("the new entry was not stored", lambda: "New Menu" in menu_names(session))
    session.wait_for("return [...document.querySelectorAll('div[role=treeitem]')].some((n) => n.innerText.trim() === 'New Menu')", 30)
    session.script("""
        const row = [...document.querySelectorAll('div[role=treeitem]')].find((n) => n.innerText.trim() === 'New Menu');
        row.dispatchEvent(new MouseEvent('dblclick', {bubbles: true}));""")
    session.wait_for("return document.querySelector('[aria-label=Rename]') !== null", 30)
    session.script("document.querySelector('[aria-label=Rename]').select()")
    type_into(session, "[aria-label=Rename]", "Renamed entry\ue007")
    wait_until("the rename was not stored", lambda: "Renamed entry" in menu_names(session))
    wait_for_text(session, "Renamed entry")
    variance = keep_screenshot(session, options, "menu-editor.png")
    assert variance > 50, "/menu looks blank (luminance variance %.1f)" % variance
    print("/menu luminance variance %.1f" % variance)


CASES = {f.__name__: f for f in (clip_edit_saves, menu_add_and_rename)}


if __name__ == "__main__":
    run_case.CASES = CASES
    sys.exit(run_case.main())
