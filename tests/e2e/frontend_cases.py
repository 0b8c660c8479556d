"""End-to-end cases of the front end's frame in the program's real windows:
the main page starts, a setting changed in one window reaches the other, and
a language switch changes the visible texts and tells the back end.

    frontend_cases.py --exe PROGRAM --case NAME [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb or WebKitWebDriver is missing."""

import os
import subprocess
import sys
import time

import png
import run_case

# Records the name of every command the page sends from now on.
SPY = """
const channel = window.webkit.messageHandlers.corvanta;
const send = channel.postMessage.bind(channel);
window.__commands = [];
channel.postMessage = (text) => { window.__commands.push(JSON.parse(text).cmd); return send(text); };
"""

FIRST_RUN = "return document.querySelector('[data-testid=first-run-dialog]') !== null"


def text_of(session):
    return session.script("return document.body.innerText")


def wait_for_text(session, text, timeout=20):
    return session.wait_for("return document.body.innerText.includes(%r)" % text, timeout)


def wait_for_label(session, text, timeout=20):
    """A text of the page, also inside a bar that is slid out of view (the foot bar hides by default)."""
    return session.wait_for("return document.body.textContent.includes(%r)" % text, timeout)


def open_history_window(session):
    """Splits the views, which opens the history window; answers the WebDriver
    handles (main, history)."""
    main = session.window_handle()
    assert run_case.post(session, "split_windows").get("ok"), "split_windows failed"
    deadline = time.time() + 20
    while time.time() < deadline:
        handles = session.window_handles()
        others = [handle for handle in handles if handle != main]
        if others:
            return main, others[0]
        time.sleep(0.2)
    raise AssertionError("the history window did not open")



def main_page_starts(session, options):
    # The first-run dialog opens only once the reply of app_ready is applied,
    # and the main window shows itself only after app_ready.
    session.wait_for(FIRST_RUN)
    session.wait_for("return document.visibilityState === 'visible'")
    assert session.script("return document.title") == "Corvanta App"
    session.wait_for("return document.querySelector('[data-testid=frame]') !== null")
    assert session.script("return document.querySelector('[data-testid=title-bar]') !== null"), "no title bar"
    wait_for_text(session, "Clipboard History")
    first_frame = session.wait_for("const m = performance.getEntriesByName('corvanta:first-frame')[0]; return m ? m.startTime : null")
    print("navigation start to first frame: %.0f ms" % first_frame)
    session.async_script("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 300)));")
    image = session.screenshot_png()
    if options.artifacts:
        os.makedirs(options.artifacts, exist_ok=True)
        with open(os.path.join(options.artifacts, "frontend-main-page.png"), "wb") as out:
            out.write(image)
    variance = png.luminance_variance(image)
    assert variance > 50, "the main page looks blank (luminance variance %.1f)" % variance


def setting_reaches_other_window(session, options):
    session.wait_for(FIRST_RUN)
    main, history = open_history_window(session)
    session.switch_to_window(history)
    session.wait_for("return document.querySelector('[data-testid=frame]') !== null")
    wait_for_text(session, "Clipboard History")
    session.script(SPY)
    session.switch_to_window(main)
    session.script("document.querySelector('[data-language=de]').click()")
    # In split view the main window shows only the clips; its first-run dialog follows the language.
    wait_for_label(session, "Willkommen bei Corvanta")
    session.switch_to_window(history)
    # The history window's bar has no translated title of its own; its texts
    # follow the language.
    session.wait_for("return window.__locale__ === 'de'")
    # The receiving window follows without writing the setting again.
    sent = session.script("return window.__commands")
    assert "update_setting" not in sent and "change_menu_language" not in sent, sent


# The history tab under the list: its long or, in a panel narrower than the
# bar's breakpoint, its short label.
HISTORY_TAB_IN_DUTCH = ("const tab = document.querySelector('#tabs-history_tour [role=tab]');"
                        " return tab !== null && ['Klembordgeschiedenis', 'Geschiedenis'].includes(tab.textContent)")


def language_switch(session, options):
    session.wait_for(FIRST_RUN)
    wait_for_text(session, "Please select your preferred language")
    session.script(SPY)
    session.script("document.querySelector('[data-language=nl]').click()")
    wait_for_text(session, "Kies je voorkeurstaal")
    session.wait_for(HISTORY_TAB_IN_DUTCH, 20)
    assert session.script("return document.documentElement.lang") == "nl"
    session.wait_for("return window.__commands.includes('change_menu_language')")
    # A second language replaces the first; English texts come back for keys
    # the language file holds.
    session.script("document.querySelector('[data-language=en]').click()")
    wait_for_text(session, "Please select your preferred language")
    assert session.script("return window.__commands.filter((c) => c === 'change_menu_language').length") == 2


def kept_closed_draws_when_shown(session, options):
    """Kept closed at start (as at login), the main page answers the back end
    at once (the quick-paste window is prepared after its hand-shake) but
    draws nothing until the user opens the window; it then speaks the stored
    language, even where the page's own memory of the choice differs."""
    import hotkey_benchmark, settings_cases  # they import this module
    session.wait_for(FIRST_RUN)
    setting = {"name": "isKeepMainWindowClosedOnRestartEnabled", "valueBool": True}
    assert run_case.post(session, "update_setting", {"setting": setting}) == {"ok": True, "value": "ok"}
    # Dutch is chosen and stored; the page's own memory of it is lost, as when
    # the language was chosen in another window or the web data was cleared.
    session.script("document.querySelector('[data-language=nl]').click()")
    wait_for_text(session, "Kies je voorkeurstaal")
    session.script("localStorage.setItem('i18nextLng', 'en')")
    # Past the first run, whose welcome dialog offers the system language again.
    first_run = {"name": "isFirstRun", "valueBool": False}
    assert run_case.post(session, "update_setting", {"setting": first_run}) == {"ok": True, "value": "ok"}
    hotkey_benchmark.set_hotkey(session, "quickPaste", "KeyU", 85)
    second = settings_cases.restart(session)
    try:
        deadline = time.time() + 30
        while len(second.window_handles()) < 2:
            assert time.time() < deadline, "no quick-paste window was prepared: the hidden page did not answer"
            time.sleep(0.2)
        assert second.script("return document.visibilityState") == "hidden"
        assert second.script("return document.querySelector('[data-testid=frame]') === null"), "the hidden page drew its views"
        assert run_case.post(second, "show_window")["ok"]
        second.wait_for("return document.querySelector('[data-testid=frame]') !== null")
        second.wait_for(HISTORY_TAB_IN_DUTCH, 20)
    finally:
        second.close()


ROW_TEXTS = "return [...document.querySelectorAll('[data-testid=history-list] [data-testid=entry-text]')].map((n) => n.innerText)"


def copy_with_xclip(session, text):
    """Owns the clipboard from another X client, as a user's program would."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), env=session.desktop.env,
                   timeout=10, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def wait_for_rows(session, predicate, what, timeout=60):
    deadline = time.time() + timeout
    rows = None
    while time.time() < deadline:
        rows = session.script(ROW_TEXTS)
        if predicate(rows):
            return rows
        time.sleep(0.2)
    raise AssertionError("%s; the list shows %r" % (what, rows))


def type_into(session, selector, text):
    element = session._request("POST", "/session/%s/element" % session.id, {"using": "css selector", "value": selector})
    element_id = list(element.values())[0]
    session._request("POST", "/session/%s/element/%s/value" % (session.id, element_id), {"text": text})


def history_with_two_copies(session, older, newer):
    """Past the first-run dialog, two texts copied with xclip, newest on top; answers the rows."""
    session.wait_for(FIRST_RUN)
    session.script("document.querySelector('[data-testid=start-using]').click()")
    session.wait_for("return document.querySelector('[data-testid=first-run-dialog]') === null")
    session.wait_for("return document.querySelector('[data-testid=history-list], [data-testid=no-history]') !== null", 60)
    copy_with_xclip(session, older)
    wait_for_rows(session, lambda rows: older in rows, "the first copied text did not appear")
    time.sleep(0.6)
    copy_with_xclip(session, newer)
    return wait_for_rows(session, lambda rows: rows[:2] == [newer, older], "the newest copy is not on top")


def history_copy_search_delete(session, options):
    apple, pear = "corvanta apple %d" % os.getpid(), "corvanta pear %d" % os.getpid()
    rows = history_with_two_copies(session, apple, pear)

    # Typed at once: the capture's follow-up (refetch, list trimmed after 1 s) must not take the caret.
    type_into(session, "[data-testid=history-search]", "apple")
    wait_for_rows(session, lambda rows: rows == [apple], "the search did not narrow the list to the apple")
    assert session.script("return document.querySelector('[data-testid=found-pill]').innerText") == "1 found"

    # Delete through the entry menu: the first click arms, the second deletes.
    session.script("""
        const row = document.querySelector('[data-testid=history-list] .history-item [role=button]');
        row.dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, clientX: 40, clientY: 120}));""")
    session.wait_for("return document.querySelector('[data-testid=entry-menu]') !== null", 60)
    click_item = "const b = [...document.querySelectorAll('[data-testid=entry-menu] [role=menuitem]')].find((n) => n.innerText.trim().startsWith(%r)); if (b) b.click(); return Boolean(b)"
    assert session.script(click_item % "Delete"), "no Delete item"
    session.wait_for("return document.querySelector('[data-testid=entry-menu]').innerText.includes('Click to Confirm')", 60)
    assert session.script(click_item % "Click to Confirm"), "no confirmation item"
    wait_for_rows(session, lambda rows: rows == [], "the deleted entry is still found")
    session.script("document.querySelector('[data-testid=found-pill]').click()")
    rows = wait_for_rows(session, lambda rows: pear in rows and apple not in rows, "the deleted entry came back")

    # The highlighter loads with the first code entry shown, not before.
    assert session.script("return document.querySelector('[data-testid=code-highlight]') === null")
    copy_with_xclip(session, '{"fruit": "quince %d"}' % os.getpid())
    session.wait_for("return [...document.querySelectorAll('[data-testid=history-list] [data-testid=code-highlight] .token')]"
                     ".some((n) => n.innerText.includes('quince'))", 30)
    session.async_script("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 300)));")
    image = session.screenshot_png()
    if options.artifacts:
        os.makedirs(options.artifacts, exist_ok=True)
        with open(os.path.join(options.artifacts, "frontend-history.png"), "wb") as out:
            out.write(image)
    variance = png.luminance_variance(image)
    assert variance > 50, "the history page looks blank (luminance variance %.1f)" % variance
    print("rows after delete: %r, luminance variance %.1f" % (rows, variance))


def pointer_actions(session, steps):
    """Runs one pointer sequence through WebDriver (real mouse events in the page)."""
    session._request("POST", "/session/%s/actions" % session.id,
                     {"actions": [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": steps}]})


def centre_of(session, selector):
    return session.script("const r = document.querySelector(%r).getBoundingClientRect(); return [Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)]" % selector)


def history_drag_to_trash(session, options):
    keep, drop = "corvanta keep %d" % os.getpid(), "corvanta drag me %d" % os.getpid()
    history_with_two_copies(session, keep, drop)
    x, y = centre_of(session, "[data-testid=history-list] [data-testid=entry-text]")
    # Held 500 ms without moving: the entry is picked up and the trash replaces the tabs.
    pointer_actions(session, [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport", "duration": 0},
                              {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 500},
                              {"type": "pointerMove", "x": x + 3, "y": y + 3, "origin": "viewport", "duration": 50}])
    # The foot bar slides in while an entry is dragged: wait until the trash is wholly in view.
    session.wait_for("const t = document.querySelector('[data-drop-target=trash]'); if (!t) return false;"
                     " const r = t.getBoundingClientRect(); return r.height > 0 && r.bottom <= window.innerHeight", 10)
    assert session.script("return document.querySelector('[data-testid=drag-count]').innerText") == "1"
    tx, ty = centre_of(session, "[data-drop-target=trash]")
    pointer_actions(session, [{"type": "pointerMove", "x": tx, "y": ty, "origin": "viewport", "duration": 200},
                              {"type": "pointerUp", "button": 0}])
    rows = wait_for_rows(session, lambda rows: drop not in rows and keep in rows, "the dropped entry was not deleted")
    session.wait_for("return document.querySelector('[data-drop-target=trash]') === null", 10)
    wait_for_label(session, "Clipboard History")
    print("rows after the drop: %r" % rows)


CASES = {f.__name__: f for f in (main_page_starts, setting_reaches_other_window, language_switch,
                                 history_copy_search_delete, history_drag_to_trash, kept_closed_draws_when_shown)}


if __name__ == "__main__":
    # The shared runner: its desktop, session and arguments, with these cases.
    run_case.CASES = CASES
    sys.exit(run_case.main())
