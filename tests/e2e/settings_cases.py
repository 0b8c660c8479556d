"""End-to-end cases of the settings screens in the program's real main
window: the search reveals a card, a changed setting survives a restart, and
a backup is made, listed and deleted.

    settings_cases.py --exe PROGRAM --case NAME [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb or WebKitWebDriver is missing."""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time

import png
import run_case
import webdriver
from frontend_cases import FIRST_RUN, copy_with_xclip, type_into, wait_for_rows, wait_for_text

# Alt+H in the main window opens the history settings, as a user would.
OPEN_HISTORY_SETTINGS = """
window.dispatchEvent(new KeyboardEvent('keydown', {key: 'h', code: 'KeyH', altKey: true, bubbles: true}));
"""

def switch_of(setting):
    selector = '[data-setting="%s"] [role=switch]' % setting
    return "return document.querySelector(%s).getAttribute('aria-checked')" % json.dumps(selector)


def start(session):
    session.wait_for(FIRST_RUN)
    session.script("document.querySelector('[data-testid=start-using]').click()")
    session.wait_for("return document.querySelector('[data-testid=first-run-dialog]') === null")
    session.wait_for("return document.querySelector('[data-testid=history-list], [data-testid=no-history]') !== null", 60)


def open_history_settings(session):
    session.script(OPEN_HISTORY_SETTINGS)
    session.wait_for("return location.pathname === '/app-settings/history'")
    session.wait_for("return document.querySelector('[data-setting=\"Capture History\"]') !== null", 30)


def click(session, selector):
    run_case.skip_tour_offers(session)
    session.script("document.querySelector(arguments[0]).scrollIntoView({block: 'center'})", selector)
    element = session._request("POST", "/session/%s/element" % session.id, {"using": "css selector", "value": selector})
    session._request("POST", "/session/%s/element/%s/click" % (session.id, list(element.values())[0]), {})


def keep_screenshot(session, options, name, texts):
    session.async_script("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 300)));")
    shown = session.script("return document.body.innerText")
    for text in texts:
        assert text in shown, "%r is not shown on %s" % (text, name)
    image = session.screenshot_png()
    if options.artifacts:
        os.makedirs(options.artifacts, exist_ok=True)
        with open(os.path.join(options.artifacts, "settings-%s.png" % name), "wb") as out:
            out.write(image)
    variance = png.luminance_variance(image)
    assert variance > 50, "the %s screen looks blank (luminance variance %.1f)" % (name, variance)
    return variance


def search_reveals_and_setting_survives_restart(session, options):
    start(session)
    open_history_settings(session)
    keep_screenshot(session, options, "history", ["Corvanta Settings", "Capture History", "Stop Words List", "Auto-Clear Settings"])

    # The search finds a card by its words and brings it into view pulsing.
    type_into(session, "[data-testid=settings-search]", "stop words")
    session.wait_for("return document.querySelector('[data-result=\"Stop Words List\"]') !== null")
    type_into(session, "[data-testid=settings-search]", "\ue007")
    session.wait_for("const e = document.querySelector('[data-setting=\"Stop Words List\"]');"
                     "const r = e.getBoundingClientRect(); return e.classList.contains('pulse-setting') && r.top >= 0 && r.bottom <= innerHeight", 10)

    star = switch_of("Auto-Star on Double Copy")
    assert session.script(star) == "true"
    click(session, "[data-setting='Auto-Star on Double Copy'] [role=switch]")
    session.wait_for(star + " === 'false'")
    answer = run_case.post(session, "get_app_settings")
    assert '"isAutoFavoriteOnDoubleCopyEnabled"' in answer["value"], answer
    time.sleep(0.5)

    # A new start of the program on the same data shows the change kept.
    second = restart(session)
    try:
        second.wait_for("return document.querySelector('[data-testid=history-list], [data-testid=no-history]') !== null", 60)
        open_history_settings(second)
        assert second.script(star) == "false", "the switch came back on after a restart"
    finally:
        second.close()


def backup_made_listed_deleted(session, options):
    start(session)
    open_history_settings(session)
    click(session, "#app-settings-collections_tour")
    session.wait_for("return document.querySelector('[data-testid=collections-grid] [data-collection]') !== null", 30)
    keep_screenshot(session, options, "collections", ["Manage Collections", "Add Collection", "Protect Collections with PIN"])
    click(session, "#app-settings-backup-restore_tour")
    session.wait_for("return document.querySelector('[data-setting=\"Create Backup\"]') !== null", 30)
    wait_for_text(session, "No backups found")
    click(session, "[data-testid=backup-now]")
    wait_for_text(session, "This will create a backup file containing your database and images.")
    click(session, "[data-testid=confirm-ok]")
    session.wait_for("return document.querySelector('[data-backup^=\"corvanta-data-backup-\"]') !== null", 60)
    wait_for_text(session, "Backup created successfully")
    keep_screenshot(session, options, "backup", ["Backup and Restore", "Available Backups", "Total backup space"])
    click(session, "[data-backup^='corvanta-data-backup-'] button[aria-label=Delete]")
    wait_for_text(session, "will be permanently deleted.")
    click(session, "[data-testid=confirm-ok]")
    wait_for_text(session, "No backups found", 30)
    listed = run_case.post(session, "list_backups")
    assert listed["value"]["backups"] == [], listed


# A clip of the demo collection every fresh HOME starts with.
DEMO_CLIP = "I3dkElWRNRwE9903zLPku"
LOCALES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../packages/corvanta-app-ui/src/i18n/locales")
ENTRY = re.compile(r'^  ("(?:[^"\\]|\\.)*"|[A-Za-z]\w*): ("(?:[^"\\]|\\.)*"),?$', re.M)


def table(path):
    """The "key": "text" entries of one text table of the front end."""
    with open(path, encoding="utf-8") as source:
        return {json.loads(key) if key.startswith('"') else key: json.loads(text) for key, text in ENTRY.findall(source.read())}


def english_texts_german_changes():
    """The English texts whose German text differs, without placeholders."""
    english_folders = [os.path.join(LOCALES, "en"), os.path.join(LOCALES, "en", "screens")]
    texts = set()
    for folder in english_folders:
        for name in os.listdir(folder):
            if not name.endswith(".ts") or name == "index.ts":
                continue
            german_path = os.path.join(LOCALES, "de", name)
            german = table(german_path) if os.path.exists(german_path) else {}
            for key, text in table(os.path.join(folder, name)).items():
                if "{{" not in text and "<" not in text and german.get(key, text) != text:
                    texts.add(text)
    return texts


def english_left(session, english):
    """English texts still shown: whole lines, and longer sentences anywhere."""
    shown = session.script("return document.body.innerText")
    lines = {line.strip() for line in shown.split("\n")}
    return sorted(text for text in english if text in lines or (len(text.split()) >= 4 and text in shown))


def german_settings_show_no_english(session, options):
    english = english_texts_german_changes()
    assert len(english) > 300, "the tables were not read: %d texts" % len(english)
    session.wait_for(FIRST_RUN)
    session.script("document.querySelector('[data-language=de]').click()")
    wait_for_text(session, "Bitte wählen Sie Ihre bevorzugte Sprache")
    session.script("document.querySelector('[data-testid=start-using]').click()")
    session.wait_for("return document.querySelector('[data-testid=first-run-dialog]') === null")
    session.wait_for("return document.querySelector('[data-testid=history-list], [data-testid=no-history]') !== null", 60)
    # The main screen: the history panel and the clips dashboard beside it.
    session.wait_for("return document.querySelector('[data-testid=tab]') !== null", 60)
    session.async_script("const done = arguments[0]; setTimeout(done, 800);")
    # The demo collection's clip and tab names are the user's data, in English.
    names = set(session.script("return [...document.querySelectorAll('[data-testid=clip-name], [data-testid=tab]')].map((e) => e.innerText.trim())"))
    left = [text for text in english_left(session, english) if text not in names]
    assert not left, "English on the German main screen: %r" % left
    open_history_settings(session)
    for screen, card in (("history", "Capture History"), ("collections", "Protect Collections with PIN"),
                         ("preferences", "Global System OS Hotkeys"), ("backup-restore", "Create Backup"),
                         ("security", "Lock Screen Passcode")):
        click(session, "#app-settings-%s_tour" % screen)
        session.wait_for("return document.querySelector('[data-setting=%s]') !== null" % json.dumps(card), 30)
        session.async_script("const done = arguments[0]; setTimeout(done, 500);")
        left = english_left(session, english)
        assert not left, "English on the German %s screen: %r" % (screen, left)
    keep_screenshot(session, options, "german-security", ["Sicherheitseinstellungen", "Passcode für den Sperrbildschirm"])

    # The clip editor of a clip of the demo collection, and the menu editor with an entry chosen.
    go = "history.pushState(null, '', arguments[0]); dispatchEvent(new PopStateEvent('popstate'));"
    session.script(go, "/clip-edit/" + DEMO_CLIP)
    session.wait_for("return document.querySelector('[data-testid=clip-editor] [data-testid=value-text]') !== null", 60)
    session.async_script("const done = arguments[0]; setTimeout(done, 500);")
    left = english_left(session, english)
    assert not left, "English in the German clip editor: %r" % left
    session.script(go, "/menu")
    session.wait_for("return document.querySelectorAll('div[role=treeitem]').length > 0", 60)
    session.script("document.querySelector('div[role=treeitem]').click()")
    session.async_script("const done = arguments[0]; setTimeout(done, 800);")
    left = english_left(session, english)
    assert not left, "English in the German menu editor: %r" % left
    keep_screenshot(session, options, "german-menu", ["Menüeinträge in"])


def key_actions(session, steps):
    session._request("POST", "/session/%s/actions" % session.id,
                     {"actions": [{"type": "key", "id": "keyboard", "actions": steps}]})
    session._request("DELETE", "/session/%s/actions" % session.id)


def press_keys(session, *keys):
    """Holds the keys down in order, then lets them go in reverse."""
    key_actions(session, [{"type": "keyDown", "value": key} for key in keys] + [{"type": "keyUp", "value": key} for key in reversed(keys)])


CTRL, ALT = "\ue009", "\ue00a"
LEFT_CLICK, DOUBLE_CLICK = "Left-click toggles app visibility", "Double-click toggles app visibility"


def hotkey_recorded_and_cards_work(session, options):
    start(session)
    open_history_settings(session)
    click(session, "#app-settings-preferences_tour")
    session.wait_for("return document.querySelector('[data-setting=\"Global System OS Hotkeys\"]') !== null", 30)
    wait_for_text(session, "Show/Hide Main App Window")

    # A key without a modifier is refused with its reason; the row keeps recording.
    click(session, "[data-testid=hotkey-set-toggleWindows]")
    wait_for_text(session, "Recording...")
    time.sleep(0.3)
    press_keys(session, "k")
    wait_for_text(session, "Add Ctrl, Alt or Cmd/Win.")
    press_keys(session, CTRL, ALT, "k")
    session.wait_for("return !document.body.innerText.includes('Recording...')", 20)
    hotkeys = run_case.post(session, "get_hotkeys")["value"]
    main = [entry for entry in hotkeys if entry["action"] == "toggleWindows"][0]
    assert main["label"] and "K" in main["label"].upper() and main["problem"] is None, hotkeys
    field = session.script("return document.querySelector('[data-testid=hotkey-field-toggleWindows]').value")
    assert field == main["label"], (field, main)

    # A global template made here is kept as a setting.
    click(session, "[data-testid=add-template]")
    type_into(session, "[data-testid=new-template-name]", "signature")
    type_into(session, "[data-testid=new-template-value]", "Best regards, Ann")
    wait_for_text(session, "{{signature}}")
    click(session, "[data-testid=create-template]")
    session.wait_for("return document.querySelector('[data-template=signature]') !== null")
    assert "Best regards, Ann" in run_case.post(session, "get_app_settings")["value"]

    # The date words show today's values once switched on.
    if session.script(switch_of("isDatePlaceholdersEnabled")) != "true":
        click(session, "[data-setting=isDatePlaceholdersEnabled] [role=switch]")
    session.wait_for("return document.querySelector('[data-word=date]') !== null")
    year = time.strftime("%Y")
    assert year in session.script("return document.querySelector('[data-word=datetime]').innerText")

    # The two tray toggles never stay on together (the first start turns one on).
    left, double = switch_of(LEFT_CLICK), switch_of(DOUBLE_CLICK)
    session.script("document.querySelector(arguments[0]).scrollIntoView({block: 'center'})", "[data-setting='%s']" % LEFT_CLICK)
    time.sleep(0.6)
    if session.script(left) != "true":
        click(session, "[data-setting='%s'] [role=switch]" % LEFT_CLICK)
    wait_for_text(session, "Enabling either left-click option will disable the context menu to ensure proper functionality.")
    click(session, "[data-setting='%s'] [role=switch]" % DOUBLE_CLICK)
    session.wait_for("return (%s) === 'true' && (%s) === 'false'" % (double.replace("return ", ""), left.replace("return ", "")))
    click(session, "[data-testid=data-location-switch]")
    wait_for_text(session, "Select Data Folder...")
    keep_screenshot(session, options, "preferences-cards", ["Global System OS Hotkeys", "Global Templates", "Tray Icon Behavior on Windows",
                                                            "Custom Application Data Location", "Date format"])


def restart(session):
    """Ends the program and starts it again on the same data; answers the new session."""
    session.close()
    run_case.end_program(session.desktop)
    session.close = lambda: None
    return webdriver.Session(session.desktop, session.executable)


def enter_passcode(session, code):
    for at, digit in enumerate(code):
        type_into(session, "[data-testid=passcode-digit]:nth-of-type(%d)" % (at + 1), digit)


def passcode_locks_at_start(session, options):
    start(session)
    open_history_settings(session)
    click(session, "#app-settings-security_tour")
    session.wait_for("return document.querySelector('[data-setting=\"Lock Screen Passcode\"]') !== null", 30)
    type_into(session, "[data-testid=passcode-new]", "12a3")
    wait_for_text(session, "Minimal 4 digits")
    type_into(session, "[data-testid=passcode-new]", "45")
    click(session, "[data-testid=passcode-set]")
    type_into(session, "[data-testid=passcode-confirm]", "12345")
    wait_for_text(session, "digits passcode is set.")
    click(session, "[data-setting='Require Screen Unlock at Application Start'] [role=switch]")
    session.wait_for(switch_of("Require Screen Unlock at Application Start") + " === 'true'")
    keep_screenshot(session, options, "security", ["Security Settings", "Recovery Password for Lock Screen Passcode"])
    click(session, "#app-settings-preferences_tour")
    session.wait_for("return document.querySelector('#CompactWindow') !== null", 30)
    keep_screenshot(session, options, "preferences", ["User Preferences", "Application UI Fonts Scale", "Compact Window"])
    time.sleep(0.5)

    second = restart(session)
    try:
        second.wait_for("return document.querySelector('[data-testid=lock-screen]') !== null", 60)
        wait_for_text(second, "Enter your")
        for attempt in range(2):
            enter_passcode(second, "99999")
            try:
                wait_for_text(second, "Passcode is not valid")
            except AssertionError:
                print(second.script("return document.querySelector('[data-testid=lock-screen]').innerText + JSON.stringify([...document.querySelectorAll('[data-testid=passcode-digit]')].map((n) => n.value))"))
                raise
        enter_passcode(second, "12345")
        wait_for_text(second, "Passcode successfully verified")
        second.wait_for("return document.querySelector('[data-testid=lock-screen]') === null", 10)
        assert '"isAppLocked"' in run_case.post(second, "get_app_settings")["value"]
    finally:
        second.close()


def xdotool(desktop, *args):
    return subprocess.run(["xdotool", *args], env=desktop.env, capture_output=True, text=True, timeout=20).stdout.split()


def answer_native_dialog(desktop, title, typed=None, timeout=30):
    """Finds the program's native dialog by its title, types into its location
    field when asked (Ctrl+L), and answers it with Enter, as a user would."""
    deadline = time.time() + timeout
    found = []
    while not found:
        assert time.time() < deadline, "no native dialog titled %r appeared" % title
        time.sleep(0.3)
        found = xdotool(desktop, "search", "--onlyvisible", "--name", "^%s$" % title)
    window = found[-1]
    xdotool(desktop, "windowfocus", "--sync", window)
    time.sleep(0.5)
    if typed is not None:
        xdotool(desktop, "key", "--clearmodifiers", "ctrl+l")
        time.sleep(0.3)
        xdotool(desktop, "type", "--delay", "20", typed)
        time.sleep(0.3)
    xdotool(desktop, "key", "Return")
    # A folder dialog may first open the typed folder; Enter again chooses it.
    for attempt in range(30):
        time.sleep(0.3)
        if not xdotool(desktop, "search", "--onlyvisible", "--name", "^%s$" % title):
            return
        if attempt == 5:
            xdotool(desktop, "windowfocus", "--sync", window)
            xdotool(desktop, "key", "Return")
    raise AssertionError("the native dialog %r stayed open" % title)


def starts_of(session):
    log = run_case.program_log(session.desktop)
    return open(log, encoding="utf-8", errors="replace").read().count(" starts on linux")


def wait_for_program_restart(session, before, timeout=60):
    deadline = time.time() + timeout
    while starts_of(session) == before:
        assert time.time() < deadline, "the program did not start again"
        time.sleep(0.2)


def open_preferences(session):
    open_history_settings(session)
    click(session, "#app-settings-preferences_tour")
    session.wait_for("return document.querySelector('[data-testid=data-location-switch], [data-testid=data-location-current]') !== null", 30)


def data_folder_moved_and_reverted(session, options):
    if shutil.which("xdotool") is None:
        print("skipped: xdotool is missing")
        sys.exit(77)
    start(session)
    kept = "corvanta kept across folders %d" % os.getpid()
    copy_with_xclip(session, kept)
    wait_for_rows(session, lambda rows: kept in rows, "the copied text did not appear")
    target = os.path.join(session.desktop.root, "chosen data")
    os.makedirs(target)

    # The folder is picked in the real folder dialog, then copied to on apply.
    open_preferences(session)
    click(session, "[data-testid=data-location-switch]")
    click(session, "[data-testid=data-location-choose]")
    answer_native_dialog(session.desktop, "Select Data Folder", target + "/")
    session.wait_for("return document.querySelector('[data-testid=data-location-selected]') !== null", 20)
    wait_for_text(session, "Selected data folder")
    shown = session.script("return document.querySelector('[data-testid=data-location-selected]').innerText")
    assert os.path.realpath(shown) == os.path.realpath(target), (shown, target)
    session.script("document.querySelectorAll('input[name=data-operation]')[1].click()")
    before = starts_of(session)
    click(session, "[data-testid=data-location-apply]")
    answer_native_dialog(session.desktop, "Custom Application Data Location")
    wait_for_program_restart(session, before)
    assert "corvanta-db.data" in os.listdir(target), os.listdir(target)

    # The next start works on the copied data in the chosen folder.
    second = restart(session)
    try:
        second.wait_for("return document.querySelector('[data-testid=history-list], [data-testid=no-history]') !== null", 60)
        wait_for_rows(second, lambda rows: kept in rows, "the copied history is not shown from the new folder")
        paths = run_case.post(second, "get_data_paths")["value"]
        assert os.path.realpath(paths["data_dir"]) == os.path.realpath(target), paths
        open_preferences(second)
        wait_for_text(second, "Custom data location is active.")
        current = second.script("return document.querySelector('[data-testid=data-location-current]').innerText")
        assert os.path.realpath(current) == os.path.realpath(target), current
        keep_screenshot(second, options, "data-location", ["Custom Application Data Location", "Current data folder", "Revert to Default"])

        # Reverting asks, then the program starts again on the default folder.
        before = starts_of(second)
        click(second, "[data-testid=data-location-revert]")
        answer_native_dialog(second.desktop, "Custom Application Data Location")
        wait_for_program_restart(second, before)
        third = restart(second)
    finally:
        second.close()
    try:
        third.wait_for("return document.querySelector('[data-testid=history-list], [data-testid=no-history]') !== null", 60)
        paths = run_case.post(third, "get_data_paths")["value"]
        assert os.path.realpath(paths["data_dir"]) != os.path.realpath(target), paths
        open_preferences(third)
        assert third.script("return document.querySelector('[data-testid=data-location-current]')") is None
    finally:
        third.close()


CASES = {f.__name__: f for f in (search_reveals_and_setting_survives_restart, backup_made_listed_deleted, passcode_locks_at_start,
                                  hotkey_recorded_and_cards_work, data_folder_moved_and_reverted, german_settings_show_no_english)}


if __name__ == "__main__":
    run_case.CASES = CASES
    sys.exit(run_case.main())
