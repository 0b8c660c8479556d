"""End-to-end cases of the clip and menu editors in the program's real main
window: a clip's text is edited and saved, and the paste menu gets a new
entry that is renamed in place.

    editor_cases.py --exe PROGRAM --case NAME [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb or WebKitWebDriver is missing."""

import http.server
import json
import os
import sys
import threading
import time

import png
import run_case
from frontend_cases import FIRST_RUN, copy_with_xclip, type_into, wait_for_text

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


def open_card_editor(session, name="Computer specs"):
    """Opens the editor of the demo clip in its dashboard card, beside the history."""
    go(session, "/history")
    card = "[...document.querySelectorAll('.clip_tour')].find((n) => n.querySelector('[data-testid=clip-name]')?.innerText === %r)" % name
    session.wait_for("return Boolean(%s)" % card, 60)
    session.script("%s.querySelector('[data-testid=clip-menu-button]').click()" % card)
    session.wait_for("return [...document.querySelectorAll('[role=menuitem]')].some((n) => n.innerText.trim() === 'Edit Clip')", 30)
    session.script("[...document.querySelectorAll('[role=menuitem]')].find((n) => n.innerText.trim() === 'Edit Clip').click()")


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
    # The dashboard's card opens the same editor from its menu.
    open_card_editor(session)
    session.wait_for("return document.querySelector('.clip_tour [data-testid=clip-editor] [data-testid=value-text]')?.value === 'edited in the real window'", 30)


def click_add_here(session):
    """Clicks the menu editor's add button above the first entry. The buttons
    are offered once the menu has loaded, which can follow the editor's heading."""
    session.wait_for("return document.querySelector('[data-testid=menu-add-here]') !== null", 30)
    session.script("document.querySelector('[data-testid=menu-add-here]').click()")


def menu_add_and_rename(session, options):
    start(session)
    go(session, "/menu")
    session.wait_for("return document.querySelectorAll('div[role=treeitem]').length > 0", 60)
    for selector in ("#menu-find_tour", "#menu-main-list_tour", "#add-menu-item__tour", "#menu-icon-menu-button_tour", "#tabs-menu_tour"):
        assert session.script("return document.querySelector(arguments[0]) !== null", selector), selector
    # "Add item", the add button above the first entry, then "Menu Item".
    session.script("document.querySelector('[data-testid=menu-add]').click()")
    click_add_here(session)
    session.wait_for("return [...document.querySelectorAll('[data-testid=menu-add-menu] [role=menuitem]')].some((n) => n.innerText.trim() === 'Menu Item')")
    session.script("[...document.querySelectorAll('[data-testid=menu-add-menu] [role=menuitem]')].find((n) => n.innerText.trim() === 'Menu Item').click()")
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


KINDS = ("isCode", "isText", "isForm", "isImage", "isCommand", "isWebRequest", "isWebScraping", "isTemplate", "isLink", "isPath")


def make_kind(session, kind, value, **options):
    """Stores the demo clip as one kind with its value and options."""
    fields = {flag: flag == kind for flag in KINDS}
    fields.update({"itemId": DEMO_CLIP, "value": value, "detectedLanguage": ""})
    fields.update({key: json.dumps(option) for key, option in options.items()})
    assert run_case.post(session, "update_item_by_id", {"updatedItem": fields})["value"] == "ok"


def test_run_shows(session, selector, text):
    go(session, "/history")
    go(session, "/clip-edit/" + DEMO_CLIP)
    session.wait_for("return document.querySelector('[data-testid=test-run]') !== null", 60)
    session.script("document.querySelector('[data-testid=test-run]').click()")
    session.wait_for("return (document.querySelector(%s)?.innerText ?? '').includes(%s)" % (json.dumps(selector), json.dumps(text)), 30)


class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b'<html><body><h1 class="t">Loopback title</h1><p>x</p></body></html>' if self.path == "/page" else b'{"answer": 42}'
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8" if self.path == "/page" else "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def kinds_test_run(session, options):
    start(session)
    server = http.server.HTTPServer(("127.0.0.1", 0), Page)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d" % server.server_port
    try:
        make_kind(session, "isCommand", "echo corvanta command output")
        test_run_shows(session, "[data-testid=run-output]", "corvanta command output")
        make_kind(session, "isTemplate", "Hello {{name}}!", formTemplateOptions={
            "templateOptions": [{"id": "1", "label": "name", "type": "text", "value": "Bo", "isEnable": True}], "formOptions": {"fields": []}})
        test_run_shows(session, "[data-testid=filled-template]", "Hello Bo!")
        make_kind(session, "isWebRequest", base + "/json", requestOptions={
            "method": "GET", "filters": [{"id": "1", "filterType": "dotpathjson", "value": "answer", "isEnable": True}]})
        test_run_shows(session, "[data-testid=run-result]", "42")
        assert session.script("return document.querySelector('[data-testid=result-badge]').innerText") == "200"
        make_kind(session, "isWebScraping", base + "/page", requestOptions={
            "scrapingRules": [{"id": "1", "ruleType": "cssselector", "value": "h1.t", "isEnable": True}]})
        test_run_shows(session, "[data-testid=run-result]", "Loopback title")
    finally:
        server.shutdown()


def emoji_picked_and_saved(session, options):
    """An emoji picked into a text clip at the cursor, and saved."""
    start(session)
    make_kind(session, "isText", "smile ")
    go(session, "/clip-edit/" + DEMO_CLIP)
    session.wait_for("return document.querySelector('[data-testid=value-text]')?.value === 'smile '", 60)
    session.script("const area = document.querySelector('[data-testid=value-text]'); area.setSelectionRange(6, 6);")
    session.script("document.querySelector('[data-testid=emoji-button]').click()")
    session.wait_for("return document.querySelectorAll('[data-testid=emoji-picker] [role=gridcell]').length > 20", 30)
    variance = keep_screenshot(session, options, "emoji-picker.png")
    assert variance > 50, "the open emoji picker looks blank (luminance variance %.1f)" % variance
    type_into(session, "[data-testid=emoji-picker] input", "grinning face")
    session.wait_for("return [...document.querySelectorAll('[data-testid=emoji-picker] [role=gridcell]')].some((n) => n.innerText.includes('\\u{1F600}'))", 30)
    session.script("[...document.querySelectorAll('[data-testid=emoji-picker] [role=gridcell]')].find((n) => n.innerText.includes('\\u{1F600}')).click()")
    session.wait_for("return document.querySelector('[data-testid=value-text]').value === 'smile \\u{1F600}'", 30)
    session.script("document.querySelector('[data-testid=editor-save]').click()")
    wait_until("the emoji was not stored", lambda: stored_clip(session, DEMO_CLIP)["value"] == "smile \U0001F600")



EDITORS = "return document.querySelectorAll('.cm-editor').length"
TOKENS = "return [...document.querySelectorAll('[data-testid=value-code] .tok-' + arguments[0])].map((n) => n.textContent)"


def code_clip_in_code_editor(session, options):
    """A code clip edited in its card's code editor: keywords highlighted, an edit stored."""
    start(session)
    code = "def area(r):\n    return r * r"
    make_kind(session, "isCode", code)
    assert run_case.post(session, "update_item_by_id", {"updatedItem": {"itemId": DEMO_CLIP, "detectedLanguage": "python"}})["value"] == "ok"
    # The clip was changed behind the page's back: nothing tells the page, so
    # it reads the clips again (its dashboard may have read them already).
    session.script("window.__e2eOldPage = true; location.reload()")
    session.wait_for("return !window.__e2eOldPage && document.querySelectorAll('.clip_tour').length > 0", 60)
    assert session.script(EDITORS) == 0, "a code editor is open before any clip is edited"
    open_card_editor(session)
    try:
        session.wait_for("return document.querySelector('.clip_tour [data-testid=value-code] .cm-content') !== null", 30)
    except AssertionError:
        raise AssertionError("no code editor in the card: %r" % session.script(
            "return [...document.querySelectorAll('.clip_tour [data-testid=clip-editor], [data-testid=value-code]')].map((n) => n.outerHTML.slice(0, 300))"))
    keywords = wait_until("no keyword of the clip's language is highlighted", lambda: session.script(TOKENS, "keyword"))
    assert "def" in keywords and "return" in keywords, keywords
    assert session.script(EDITORS) == 1, "one edited clip, %d code editors" % session.script(EDITORS)
    # Typed as a user types: Ctrl+End, Enter (the editor indents the new line) and the words.
    session.script("document.querySelector('[data-testid=value-code] .cm-content').focus()")
    type_into(session, "[data-testid=value-code] .cm-content", "\ue009\ue010\ue009\ue007# edited")
    wait_until("the typed line is not in the editor",
               lambda: "# edited" in session.script("return document.querySelector('[data-testid=value-code] .cm-content').innerText"))
    assert "# edited" in session.script(TOKENS, "comment"), session.script(TOKENS, "comment")
    variance = keep_screenshot(session, options, "code-editor.png")
    assert variance > 50, "the code editor looks blank (luminance variance %.1f)" % variance
    session.script("document.querySelector('[data-testid=editor-save]').click()")
    stored = wait_until("the edit was not stored", lambda: stored_clip(session, DEMO_CLIP)["value"] != code and stored_clip(session, DEMO_CLIP))
    # The new line stays inside the function, indented as the clip indents.
    assert stored["value"] == code + "\n    # edited", repr(stored["value"])
    assert stored["isCode"] and stored["detectedLanguage"] == "python", stored


def post_setting(session, name, **value):
    row = {"name": name, "valueText": None, "valueBool": None, "valueInt": None}
    row.update(value)
    assert run_case.post(session, "update_setting", {"setting": row}).get("ok"), name


def template_fill_with_global(session, options):
    """A template naming an enabled global template without a field: the fill
    panel marks the name "(Global)", the Values view shows the filled text, and
    Copy / Copy and Paste follow the clips' wait and countdown."""
    import clips_cases  # it imports this file
    start(session)
    post_setting(session, "globalTemplatesEnabled", valueBool=True)
    post_setting(session, "globalTemplates", valueText=json.dumps([{"id": "1", "name": "sig", "value": "Best, Al", "isEnabled": True}]))
    post_setting(session, "copyPasteDelay", valueInt=3)
    make_kind(session, "isTemplate", "Hello {{name}}! {{sig}}", formTemplateOptions={
        "templateOptions": [{"id": "1", "label": "name", "type": "text", "value": "Bo", "isEnable": True}], "formOptions": {"fields": []}})
    # The settings and the clip changed behind the page's back: it reads them again.
    session.script("window.__e2eOldPage = true; location.reload()")
    session.wait_for("return !window.__e2eOldPage && document.querySelectorAll('.clip_tour').length > 0", 60)
    clips_cases.open_clip_menu(session, "Computer specs", "Open")
    session.wait_for("return document.querySelector('[data-testid=template-fill]') !== null", 30)
    missing = session.script("return document.querySelector('[data-testid=template-missing]').innerText")
    assert missing.endswith("sig (Global)"), missing
    session.script("[...document.querySelectorAll('[data-testid=template-view-switch] button')].find((b) => b.innerText === 'Values').click()")
    filled = "Hello Bo! Best, Al"
    session.wait_for("return document.querySelector('[data-testid=template-text]').innerText === %s" % json.dumps(filled), 10)
    session.wait_for("return document.querySelector('[data-testid=template-preview]').innerText === %s" % json.dumps(filled), 30)

    copy_with_xclip(session, "before the copy")
    session.script("document.querySelector('[data-testid=template-copy]').click()")
    assert clips_cases.clipboard_text(session) == "before the copy", "the copy did not wait"
    clips_cases.wait_for_clipboard(session, filled)

    copy_with_xclip(session, "before the paste")
    session.script("document.querySelector('[data-testid=template-paste]').click()")
    wait_for_text(session, "Paste in 3...")
    assert clips_cases.clipboard_text(session) == "before the paste", "the paste did not count down first"
    wait_for_text(session, "Paste in 1...")
    clips_cases.wait_for_clipboard(session, filled)
    wait_for_text(session, "Pasted")
    variance = keep_screenshot(session, options, "template-fill.png")
    assert variance > 50, "the fill panel looks blank (luminance variance %.1f)" % variance


CASES = {f.__name__: f for f in (clip_edit_saves, menu_add_and_rename, kinds_test_run, emoji_picked_and_saved, code_clip_in_code_editor,
                                 template_fill_with_global)}


if __name__ == "__main__":
    run_case.CASES = CASES
    sys.exit(run_case.main())
