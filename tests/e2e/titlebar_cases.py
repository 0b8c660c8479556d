"""End-to-end cases of the title bars and the quick-paste window in the
program's real windows: the pinned-board button counts the pinned clips; the
main bar's menus navigate and change the font size, theme and language; its keys and window buttons reach the back end; the
quick-paste window filters, moves, chooses and closes.

    titlebar_cases.py --exe PROGRAM --case NAME [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb or WebKitWebDriver is missing, or when the
program cannot open the quick-paste window yet."""

import os
import sys
import time

import frontend_cases
import png
import run_case

FIRST_RUN = frontend_cases.FIRST_RUN
SPY = frontend_cases.SPY


def start(session):
    session.wait_for(FIRST_RUN)
    session.script("document.querySelector('[data-testid=start-using]').click()")
    session.wait_for("return document.querySelector('[data-testid=first-run-dialog]') === null")
    session.wait_for("return document.querySelector('button[aria-label=View]') !== null", 30)


def find(session, xpath):
    element = session._request("POST", "/session/%s/element" % session.id, {"using": "xpath", "value": xpath})
    return list(element.values())[0]


def click(session, xpath):
    session._request("POST", "/session/%s/element/%s/click" % (session.id, find(session, xpath)), {})


def open_menu(session, name):
    click(session, "//button[@aria-label=%r]" % name)
    session.wait_for("return document.querySelector('[role=menu]') !== null")


def choose(session, *labels):
    """Opens each submenu along the way, then chooses the last entry."""
    for label in labels:
        xpath = "//*[starts-with(@role, 'menuitem')][contains(normalize-space(.), %r)]" % label
        session.wait_for("return document.evaluate(%r, document, null, 9, null).singleNodeValue !== null" % xpath)
        click(session, xpath)


def keys(session, *keys_down):
    """Presses the keys together, then lets them go in reverse order."""
    actions = [{"type": "keyDown", "value": key} for key in keys_down]
    actions += [{"type": "keyUp", "value": key} for key in reversed(keys_down)]
    session._request("POST", "/session/%s/actions" % session.id,
                     {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})


CTRL = "\ue009"
ENTER = "\ue007"
ESCAPE = "\ue00c"
DOWN = "\ue015"


def check_screenshot(session, options, name, texts, box=None):
    """Checks the page's visible texts, then keeps a screenshot (only the part
    inside `box`, [left, top, width, height] in pixels, when given)."""
    session.async_script("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 300)));")
    shown = session.script("return document.body.innerText")
    for text in texts:
        assert text in shown, "%r is not shown in %r" % (text, shown[:400])
    image = session.screenshot_png()
    if box:
        image = png.crop(image, *box)
    if options.artifacts:
        os.makedirs(options.artifacts, exist_ok=True)
        with open(os.path.join(options.artifacts, name), "wb") as out:
            out.write(image)
    variance = png.luminance_variance(image)
    assert variance > 50, "%s looks blank (luminance variance %.1f)" % (name, variance)
    return variance


PINNED_BUTTON = "return document.querySelector('#navbar-pinned_tour')?.getAttribute('aria-label')"
PINNED_COUNT = "return document.querySelector('#navbar-pinned_tour')?.innerText.trim()"


def pinned_clips_badge(session):
    """Two pinned clips: the hidden pinned board's button counts them; shown, no count."""
    clips = run_case.post(session, "get_active_collection_with_clips")["value"]["clips"]
    ids = [clip["itemId"] for clip in clips if clip["isClip"]][:2]
    assert len(ids) == 2, "the fresh profile has fewer than two clips"
    assert run_case.post(session, "update_pinned_items_by_ids", {"itemIds": ids, "isPinned": True})["value"] == "ok"
    session.script("location.reload()")
    session.wait_for("return document.querySelector('#navbar-pinned_tour') !== null", 30)
    if session.script(PINNED_BUTTON) == "Hide Pinned":
        click(session, "//button[@id='navbar-pinned_tour']")
    session.wait_for(PINNED_BUTTON + " === 'Show Pinned'")
    session.wait_for(PINNED_COUNT + " === '2'", 30)
    click(session, "//button[@id='navbar-pinned_tour']")
    session.wait_for(PINNED_BUTTON + " === 'Hide Pinned'")
    assert session.script(PINNED_COUNT) == "", "the shown pinned board still has a count"


def main_bar_menus(session, options):
    start(session)
    pinned_clips_badge(session)
    open_menu(session, "View")
    check_screenshot(session, options, "titlebar-view-menu.png", ["Paste Menu", "Quick Paste Window", "Increase UI Font Size"])
    choose(session, "Paste Menu")
    session.wait_for("return location.pathname === '/menu'")

    open_menu(session, "View")
    choose(session, "Increase UI Font Size")
    session.wait_for("return JSON.parse(localStorage.getItem('ui-store')).state.fontSize === '105%'")
    open_menu(session, "View")
    choose(session, "Color Theme", "Dark")
    session.wait_for("return document.documentElement.classList.contains('dark')")

    # The language reaches the other window too.
    main, history = frontend_cases.open_history_window(session)
    session.switch_to_window(main)
    open_menu(session, "View")
    choose(session, "Language", "Deutsch")
    session.wait_for("return window.__locale__ === 'de'")
    session.wait_for("return document.querySelector('#navbar-view_tour')?.innerText.trim() === 'Ansicht'")
    open_menu(session, "Ansicht")
    check_screenshot(session, options, "titlebar-view-menu-de.png", ["Schnelleinfüge-Fenster", "Schrift vergrößern"])
    keys(session, ESCAPE)
    session.switch_to_window(history)
    session.wait_for("return window.__locale__ === 'de'", 30)
    session.wait_for("return document.querySelector('[data-testid=title-bar]')?.innerText.includes('Verlauf')")


def bar_keys_and_buttons(session, options):
    start(session)
    session.async_script(run_case.COLLECT, "window-events")
    session.script(SPY)
    keys(session, CTRL, "w")
    session.wait_for("return window.__seen['window-events'].includes('main-window-hide')")
    assert run_case.post(session, "show_window").get("ok")
    session.wait_for("return window.__seen['window-events'].includes('main-window-show')")

    keys(session, CTRL, "n")
    session.wait_for("return window.__commands.includes('split_windows')")

    click(session, "//button[@aria-label='Minimize Window']")
    session.wait_for("return window.__commands.includes('plugin:window|minimize')")
    assert run_case.post(session, "show_window").get("ok")
    click(session, "//button[@aria-label='Maximize Window']")
    session.wait_for("return window.__commands.includes('plugin:window|maximize') || window.__commands.includes('plugin:window|unmaximize')")


def quickpaste_window(session, options):
    start(session)
    texts = ["corvanta quick %s %d" % (word, os.getpid()) for word in ("apple", "pear", "plum")]
    for text in texts:
        frontend_cases.copy_with_xclip(session, text)
        time.sleep(0.6)
    frontend_cases.wait_for_rows(session, lambda rows: rows[:3] == texts[::-1], "the copies did not arrive")
    main = session.window_handle()
    answer = run_case.post(session, "open_quickpaste_window", {"title": "Corvanta Quick Paste"})
    if not answer.get("ok"):
        print("skipped: open_quickpaste_window answers %r" % answer)
        sys.exit(77)
    deadline = time.time() + 20
    handle = None
    while handle is None and time.time() < deadline:
        others = [h for h in session.window_handles() if h != main]
        handle = others[0] if others else None
        time.sleep(0.2)
    assert handle, "the quick-paste window did not open"
    session.switch_to_window(handle)
    session.wait_for("return document.querySelectorAll('[data-testid=quickpaste-row]').length >= 3", 30)
    check_screenshot(session, options, "quickpaste-window.png", texts)

    # Typing opens the search and filters; the arrows move; Escape clears.
    keys(session, "p")
    keys(session, "l")
    keys(session, "u")
    session.wait_for("return document.querySelector('[data-testid=found-pill]')?.innerText === '1 found'")
    keys(session, ESCAPE)
    session.wait_for("return document.querySelector('[data-testid=quickpaste-search]').value === ''")
    keys(session, ESCAPE)
    session.wait_for("return document.querySelector('[data-testid=quickpaste-search]') === null")
    # The cleared search reaches the list after its 300 ms pause: all entries are back.
    session.wait_for("return document.querySelectorAll('[data-testid=quickpaste-row]').length >= 3")
    keys(session, DOWN)
    selected = session.wait_for("return document.querySelector('[role=option][aria-selected=true]')?.innerText")
    assert any(text in selected for text in texts), selected

    # Ctrl+2 chooses the second entry; with auto close the window goes away.
    keys(session, CTRL, "2")
    deadline = time.time() + 20
    while time.time() < deadline and handle in session.window_handles():
        time.sleep(0.2)
    assert handle not in session.window_handles(), "the quick-paste window stayed"


CASES = {f.__name__: f for f in (main_bar_menus, bar_keys_and_buttons, quickpaste_window)}


if __name__ == "__main__":
    run_case.CASES = CASES
    sys.exit(run_case.main())
