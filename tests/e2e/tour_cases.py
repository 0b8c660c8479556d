"""End-to-end cases of the guided tours in the program's real main window:
every tour step's target is on its screen (so a screen that loses an id,
class or data-setting fails here), and a tour runs from the Help menu to its
end with the settings lists written.

    tour_cases.py --exe PROGRAM --case NAME [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb or WebKitWebDriver is missing."""

import json
import sys
import time

import clips_cases
import frontend_cases
import run_case
import titlebar_cases

# The tours' targets by the route they are shown on.
TARGETS = {
    "HISTORY_PANEL_TOUR": ("/history", ["#side-panel_tour", "#history-find_tour", "#history-list_tour .history-item",
                                        "#tabs-history_tour", "#history-menu-button_tour", ".panel-resize_tour"]),
    "DASHBOARD_CLIPS_TOUR": ("/history", [".clips-dashboard-panel_tour", "#dashboard-tabs_tour", "#dashboard-tabs-create-button_tour",
                                          "#dashboard-tabs-context-menu_tour", ".board-panel_tour", ".board-panel-header_tour",
                                          ".clip_tour", ".panel-resize_tour"]),
    "MENU_TOUR": ("/menu", ["#side-panel_tour", "#menu-find_tour", "div[role=treeitem]", "#tabs-menu_tour",
                            "#menu-icon-menu-button_tour", "#menu-main-list_tour", ".menu-item_tour", "#add-menu-item__tour",
                            "#toggle-inactive-menu-items_tour", ".panel-resize_tour"]),
    "NAVBAR_TOUR": ("/history", ["#navbar-panel_tour", "#navbar-corvanta_tour", "#navbar-view_tour", "#navbar-collections_tour",
                                 "#navbar-toggle-history-split", "#navbar-search_tour", "#navbar-pinned_tour", "#navbar-help_tour",
                                 "#navbar-close-window_tour"]),
    "SETTINGS_TOUR": ("/app-settings/history", ["#app-settings-find_tour", "#app-settings-history_tour", "#app-settings-collections_tour",
                                                "#app-settings-preferences_tour", "#app-settings-backup-restore_tour",
                                                "#app-settings-security_tour", "#app-settings-back_tour"]),
    "WHATS_NEW_0_8_TOUR/history": ("/history", ["#history-find_tour", "#tabs-history_tour", "#navbar-toggle-history-split"]),
    "WHATS_NEW_0_8_TOUR/settings": ("/app-settings/history", ["#app-settings-find_tour", "[data-setting=\"isHistoryLimitEnabled\"]"]),
    "WHATS_NEW_0_8_TOUR/preferences": ("/app-settings/preferences", ["#CompactWindow", "[data-setting=\"isDatePlaceholdersEnabled\"]"]),
    "WHATS_NEW_0_8_TOUR/backup": ("/app-settings/backup-restore", ["[data-setting=\"Export and Import Settings\"]"]),
}

# Targets no screen has yet: reported, not failed, until a screen brings them.
NOT_BUILT = set()
# Shown only while the menu has inactive entries.
WHILE_INACTIVE = "#toggle-inactive-menu-items_tour"
HAS_INACTIVE = "return /active/.test(document.querySelector('[data-testid=menu-count]')?.innerText ?? '')"

MISSING = "return arguments[0].filter((selector) => document.querySelector(selector) === null)"


def go(session, path):
    session.script("history.pushState(null, '', arguments[0]); dispatchEvent(new PopStateEvent('popstate'));", path)
    session.wait_for("return location.pathname === %r" % path)


def missing_after(session, selectors, timeout=15):
    deadline = time.time() + timeout
    missing = selectors
    while missing and time.time() < deadline:
        missing = session.script(MISSING, selectors)
        time.sleep(0.2)
    return missing


def tour_targets_present(session, options):
    clips_cases.start(session)
    frontend_cases.copy_with_xclip(session, "corvanta tour entry")
    frontend_cases.wait_for_rows(session, lambda rows: "corvanta tour entry" in rows, "the copy did not arrive")
    clips_cases.make_tab_board_clip(session)
    lost, not_built = [], set()
    for tour, (path, selectors) in TARGETS.items():
        go(session, path)
        for selector in missing_after(session, selectors):
            if selector in NOT_BUILT or "%s %s" % (path, selector) in NOT_BUILT:
                not_built.add("%s %s" % (path, selector))
            elif not (selector == WHILE_INACTIVE and not session.script(HAS_INACTIVE)):
                lost.append("%s on %s: %s" % (tour, path, selector))
    print("targets no screen has yet: " + ", ".join(sorted(not_built)))
    assert not lost, "tour targets missing from their screens:\n  " + "\n  ".join(lost)


def stored_list(session, name):
    """The list as the back end stores it, not as the page holds it."""
    answer = run_case.post(session, "get_app_settings")
    value = answer["value"]
    row = (json.loads(value) if isinstance(value, str) else value)["settings"].get(name) or {}
    return [part for part in (row.get("valueText") or "").split(",") if part]


FIND_ENTRY = "return [...document.querySelectorAll('[role^=menuitem]')].some((m) => m.innerText.startsWith(%r))"
CLICK_ENTRY = "[...document.querySelectorAll('[role^=menuitem]')].find((m) => m.innerText.startsWith(arguments[0])).click()"


# Presses Next and answers the milliseconds until the next step's popover
# (or the end of the tour) is on the screen.
NEXT_AND_TIME = """
const done = arguments[0];
const title = () => document.querySelector('.driver-popover-title')?.innerText ?? null;
const before = title();
const start = performance.now();
document.querySelector('.driver-popover-next-btn').click();
const poll = () => title() !== before ? done(performance.now() - start) : requestAnimationFrame(poll);
requestAnimationFrame(poll);
"""


def popover_title(session):
    return session.script("return document.querySelector('.driver-popover-title')?.innerText ?? null")


def tour_runs_and_is_recorded(session, options):
    titlebar_cases.start(session)
    go(session, "/history")
    # The navigation bar tour: started from the Help menu, walked with Next.
    titlebar_cases.open_menu(session, "Help")
    titlebar_cases.choose(session, "App Guided Tours")
    session.wait_for(FIND_ENTRY % "Navigation Bar Tour")
    session.script(CLICK_ENTRY, "Navigation Bar Tour")
    session.wait_for("return document.querySelector('.driver-popover') !== null", 30)
    started = time.time()
    session.wait_for("return document.querySelector('.driver-popover-title')?.innerText === 'Navigation Bar'")
    titlebar_cases.check_screenshot(session, options, "tour-step.png",
                                    ["Navigation Bar", "The menus of the application live in this bar.", "Next", "Skip Tour"])
    titles, transitions = [], []
    for _ in range(9):
        titles.append(popover_title(session))
        transitions.append(session.async_script(NEXT_AND_TIME))
    assert titles[-1] == "Close Main Window", titles
    frontend_cases.wait_for_text(session, "Tour Completed")
    frontend_cases.wait_for_text(session, "Start Next Tour")
    print("tour step transition: median %.0f ms, max %.0f ms over %d steps (tour took %.1f s)"
          % (sorted(transitions)[len(transitions) // 2], max(transitions), len(transitions), time.time() - started))
    deadline = time.time() + 20
    while "NAVBAR_TOUR" not in stored_list(session, "appToursCompletedList") and time.time() < deadline:
        time.sleep(0.3)
    assert stored_list(session, "appToursCompletedList") == ["NAVBAR_TOUR"], stored_list(session, "appToursCompletedList")

    # "Start Next Tour" proposes the history tour; skipping it records it.
    session.script("[...document.querySelectorAll('[data-tour-toast] button')].find((b) => b.innerText === 'Start Next Tour').click()")
    session.wait_for("return document.querySelector('.driver-popover-title')?.innerText === 'Clipboard History Panel'", 30)
    session.script("document.querySelector('[data-tour-skip]').click()")
    frontend_cases.wait_for_text(session, "Tour Skipped")
    deadline = time.time() + 20
    while "HISTORY_PANEL_TOUR" not in stored_list(session, "appToursSkippedList") and time.time() < deadline:
        time.sleep(0.3)
    assert "HISTORY_PANEL_TOUR" in stored_list(session, "appToursSkippedList")
    assert session.script("return document.querySelector('.driver-popover') === null")


def whats_new_walks_routes_to_fixes(session, options):
    titlebar_cases.start(session)
    go(session, "/history")
    titlebar_cases.open_menu(session, "Help")
    titlebar_cases.choose(session, "App Guided Tours")
    session.wait_for(FIND_ENTRY % "What's New in 0.8.0")
    session.script(CLICK_ENTRY, "What's New in 0.8.0")
    # Each step opens its own route; Next waits until the target is ready.
    seen = []
    for _ in range(8):
        session.wait_for("const t = document.querySelector('.driver-popover-title')?.innerText; return !!t && t !== %s"
                         % json.dumps(seen[-1] if seen else ""), 30)
        title = popover_title(session)
        progress = session.script("return document.querySelector('.driver-popover-progress-text')?.innerText")
        seen.append(title)
        assert progress == "%d/9" % len(seen), (title, progress)
        session.script("document.querySelector('.driver-popover-next-btn').click()")
    assert seen[3:] == ["Find a Setting", "Limit Your History", "Compact Window", "Date and Time in Clips",
                        "Take Your Settings with You"], seen
    session.wait_for("return document.querySelector('[data-whats-new-fixes]') !== null", 30)
    titlebar_cases.check_screenshot(session, options, "tour-whats-new-fixes.png", ["Also Fixed in This Version", "9/9", "Previous", "Done"])
    session.script("[...document.querySelectorAll('[data-whats-new-fixes] button')].find((b) => b.innerText === 'Done').click()")
    session.wait_for("return location.pathname === '/history'")
    frontend_cases.wait_for_text(session, "Tour Completed")
    deadline = time.time() + 20
    while "WHATS_NEW_0_8_TOUR" not in stored_list(session, "appToursCompletedList") and time.time() < deadline:
        time.sleep(0.3)
    assert stored_list(session, "appToursCompletedList") == ["WHATS_NEW_0_8_TOUR"]

    # A feature highlight shows one step and, closed by Escape, records nothing.
    skipped = stored_list(session, "appToursSkippedList")
    titlebar_cases.open_menu(session, "Help")
    titlebar_cases.choose(session, "Feature Highlights")
    session.wait_for(FIND_ENTRY % "Navigation Bar")
    session.script(CLICK_ENTRY, "Navigation Bar")
    session.wait_for(FIND_ENTRY % "Help Menu")
    session.script(CLICK_ENTRY, "Help Menu")
    session.wait_for("return document.querySelector('.driver-popover-title')?.innerText === 'Help Menu'", 30)
    assert session.script("return document.querySelector('.driver-popover-next-btn').innerText") == "Got It"
    titlebar_cases.keys(session, titlebar_cases.ESCAPE)
    session.wait_for("return document.querySelector('.driver-popover') === null && !document.querySelector('[data-tour-skip]')")
    time.sleep(1)
    assert stored_list(session, "appToursCompletedList") == ["WHATS_NEW_0_8_TOUR"]
    assert stored_list(session, "appToursSkippedList") == skipped


CASES = {f.__name__: f for f in (tour_targets_present, tour_runs_and_is_recorded, whats_new_walks_routes_to_fixes)}


if __name__ == "__main__":
    run_case.CASES = CASES
    sys.exit(run_case.main())
