"""End-to-end cases in the program's real main window.

    run_case.py --exe PROGRAM --case NAME [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb or WebKitWebDriver is missing."""

import argparse
import http.server
import os
import shutil
import signal
import subprocess
import sys
import threading
import time

import png
import webdriver

# Posts one command through the page's bridge; answers the reply envelope.
POST = """
const [command, args, done] = arguments;
window.__corvantaBridge.post(command, args).then((text) => done(JSON.parse(text)), (error) => done({ thrown: String(error) }));
"""

# Starts collecting the back end's events of one name on the page.
COLLECT = """
const [event, done] = arguments;
window.__seen = window.__seen || {};
window.__seen[event] = [];
window.addEventListener('corvanta:event', (e) => { if (e.detail.event === event) window.__seen[event].push(e.detail.payload); });
window.__corvantaBridge.post('plugin:event|listen', { event }).then(done);
"""


# Closes the guided-tour offers a fresh profile shows (they sit over the
# bottom right of the page) by skipping them, so they stay away.
SKIP_TOUR_OFFERS = """
for (const toast of document.querySelectorAll('[data-tour-toast^=offer]')) {
  const skip = [...toast.querySelectorAll('button')].find((b) => b.innerText.trim().startsWith('Skip'));
  if (skip) skip.click();
}
"""


def skip_tour_offers(session):
    session.script(SKIP_TOUR_OFFERS)


def wait_for_start(session):
    """Waits for the page's bridge, then does what every page does first."""
    session.wait_for("return window.__corvantaBridge ? true : null;")
    return post(session, "app_ready")


def post(session, command, args=None):
    return session.async_script(POST, command, args or {})


def programs_in(home, named=lambda name: name == "corvanta"):
    """The ids of the processes running with `home` as their HOME whose
    executable's file name is `named`."""
    marker = ("HOME=%s" % home).encode()
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/environ" % pid, "rb") as environ:
                if marker in environ.read().split(b"\0") and named(os.path.basename(os.readlink("/proc/%s/exe" % pid))):
                    found.append(int(pid))
        except OSError:
            continue
    return found


def programs_of(desktop):
    """The ids of the programs this test started on its desktop (found by its HOME)."""
    return programs_in(desktop.env["HOME"])


def end_program(desktop, timeout=60):
    """Closing the session leaves the program in its tray: end it, as quitting
    would, so the next start is a fresh one on the same data."""
    running = programs_of(desktop)
    for pid in running:
        os.kill(pid, signal.SIGTERM)
    print("ending %d program(s) before the second start" % len(running))
    deadline = time.time() + timeout
    while programs_of(desktop):
        assert time.time() < deadline, "the program did not end"
        time.sleep(0.2)


def restart_starts_again(session, options):
    """A page's restart saves, ends the loop and starts the program afresh in its place."""
    wait_for_start(session)
    log = program_log(session.desktop)
    starts = lambda: open(log, encoding="utf-8", errors="replace").read().count(" starts on linux")
    before, running = starts(), programs_of(session.desktop)
    # Sent after this script returns: the page goes with the old loop.
    session.script("setTimeout(() => window.__corvantaBridge.post('plugin:process|restart'), 50)")
    deadline = time.time() + 60
    while starts() == before and time.time() < deadline:
        time.sleep(0.2)
    assert starts() == before + 1, "the program did not start again"
    while not set(running) & set(programs_of(session.desktop)) and time.time() < deadline:
        time.sleep(0.2)
    assert set(running) & set(programs_of(session.desktop)), "the program did not start again in its own place"


def command_answers(session, options):
    answer = wait_for_start(session)
    assert answer["ok"] is True, answer
    assert '"permissionstrusted":true' in answer["value"], answer
    assert post(session, "check_path", {"path": "/"}) == {"ok": True, "value": "Folder"}
    assert post(session, "cmd_set_setting", {"key": "héllo", "valueYaml": "[1, two]"}) == {"ok": True, "value": None}
    assert post(session, "cmd_get_setting", {"key": "héllo"}) == {"ok": True, "value": [1, "two"]}
    assert session.script("return window.__corvantaBridge.label") == "main"


def rejection_is_plain_string(session, options):
    wait_for_start(session)
    assert post(session, "check_path", {"path": "/no/such/path"}) == {"ok": False, "error": "Path does not exist"}
    assert post(session, "check_path", {}) == {"ok": False, "error":
        "invalid args `path` for command `check_path`: command check_path missing required key path"}
    assert post(session, "no_such_command") == {"ok": False, "error": "Command no_such_command not found"}
    # Not granted by the permission table.
    assert post(session, "plugin:window|hide") == {"ok": False, "error": "Command plugin:window|hide not allowed by ACL"}
    forged = session.async_script("""
        const done = arguments[0];
        window.webkit.messageHandlers.corvanta.postMessage(JSON.stringify({ token: 'guess', top: true, cmd: 'check_path', args: { path: '/' } }))
          .then((text) => done(JSON.parse(text)));""")
    assert forged == {"ok": False, "error": "Command check_path not allowed by ACL"}, forged
    # Any frame can post text; a very deep one is refused unread and the
    # program keeps answering.
    deep = session.async_script("""
        const done = arguments[0];
        const text = '{"top":true,"cmd":"check_path","args":{"path":' + '['.repeat(100000) + ']'.repeat(100000) + '}}';
        window.webkit.messageHandlers.corvanta.postMessage(text).then((reply) => done(JSON.parse(reply)));""")
    assert deep == {"ok": False, "error": "the message is nested deeper than 127 levels"}, deep
    assert post(session, "check_path", {"path": "/"}) == {"ok": True, "value": "Folder"}


def backend_event_reaches_page(session, options):
    wait_for_start(session)
    session.async_script(COLLECT, "window-events")
    assert post(session, "hide_window") == {"ok": True, "value": None}
    session.wait_for("return window.__seen['window-events'].includes('main-window-hide')")
    assert post(session, "show_window", {"label": "history"}) == {"ok": True, "value": None}
    assert post(session, "show_window") == {"ok": True, "value": None}
    session.wait_for("return window.__seen['window-events'].includes('main-window-show')")


def second_start_hands_over(session, options):
    wait_for_start(session)
    session.async_script(COLLECT, "scheme-request-received")
    link = "corvanta://open/e2e?x=1"
    second = subprocess.run([options.exe, link], env=session.desktop.env, timeout=30,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    assert second.returncode == 0, second.stdout
    received = session.wait_for("return window.__seen['scheme-request-received'].length ? window.__seen['scheme-request-received'] : null")
    assert received == [link], received


def local_files_are_refused(session, options):
    wait_for_start(session)
    status = session.async_script("""
        const done = arguments[0];
        fetch('asset://localhost/etc/passwd').then((r) => done(r.status), (e) => done('failed: ' + e));""")
    assert status == 403 or str(status).startswith("failed"), status
    page = session.async_script("""
        const done = arguments[0];
        fetch('/assets/does-not-exist').then((r) => r.text()).then((t) => done(t.includes('id="root"') || t.includes('id="answer"')));""")
    assert page is True, "an unknown path falls back to the main page"


def page_policy_applies(session, options):
    wait_for_start(session)
    verdict = session.script("try { eval('1'); return 'ran'; } catch (e) { return String(e); }")
    assert "Content Security Policy" in verdict, verdict
    injected = session.async_script("""
        const done = arguments[0];
        const script = document.createElement('script');
        script.textContent = 'window.__injected = true';
        document.head.appendChild(script);
        setTimeout(() => done(window.__injected === true), 100);""")
    assert injected is False, "an inline script without hash or nonce ran"


def outside_server():
    """A loopback web server standing for any page outside the program."""
    server = http.server.HTTPServer(("127.0.0.1", 0), http.server.SimpleHTTPRequestHandler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_port


def navigation_stays_home(session, options):
    wait_for_start(session)
    server, outside = outside_server()
    try:
        # A second load of the program's page, so Back has somewhere to go.
        session.script("location.search = '?second'")
        # The page's start sends "/" on to its first screen without the query, so
        # the load itself tells that the second page is up.
        session.wait_for("return performance.getEntriesByType('navigation')[0]?.name.endsWith('?second')"
                         " && window.__corvantaBridge ? true : null")
        # The page sends the window elsewhere: refused, the page stays.
        session.script("location.href = arguments[0]", outside)
        time.sleep(1.5)
        # Under load the refused load may show for a moment before the window goes back.
        session.wait_for("return location.href.startsWith('app://localhost/') && window.__corvantaBridge ? true : null", 15)
        assert post(session, "check_path", {"path": "/"}) == {"ok": True, "value": "Folder"}
        here = session.script("return location.href")
        # A link the page clicks by itself neither moves the window nor starts
        # the user's browser (only a user's click goes there).
        session.script("""
            const link = document.createElement('a');
            link.href = arguments[0];
            document.body.appendChild(link);
            link.click();""", outside + "clicked")
        time.sleep(1.5)
        assert session.script("return location.href") == here, session.script("return location.href")
        assert session.desktop.opened() == [], session.desktop.opened()
        # Back leaves the second load; the page there answers with a fresh token.
        # (A refused load that showed for a moment may have left an entry ahead.)
        deadline = time.time() + 20
        while not session.script("return !location.search && window.__corvantaBridge ? true : null"):
            assert time.time() < deadline, "Back did not leave the second load"
            session.script("if (location.search) history.back()")
            time.sleep(1)
        assert post(session, "app_ready")["ok"] is True
        assert post(session, "check_path", {"path": "/"}) == {"ok": True, "value": "Folder"}
    finally:
        server.shutdown()


def screenshot_not_blank(session, options):
    wait_for_start(session)
    session.wait_for("return document.visibilityState === 'visible'")
    # This case sends the hand-shake itself, so the window can be shown before
    # the page has drawn its views: wait for them, as a user sees them.
    session.wait_for("return document.getElementById('root')?.innerText.trim().length > 0", 30)
    # Let the page paint what it shows now before the picture is taken.
    session.async_script("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 300)));")
    image = session.screenshot_png()
    if options.artifacts:
        os.makedirs(options.artifacts, exist_ok=True)
        with open(os.path.join(options.artifacts, "main-window.png"), "wb") as out:
            out.write(image)
    variance = png.luminance_variance(image)
    assert variance > 50, "the main window looks blank (luminance variance %.1f)" % variance


CASES = {f.__name__: f for f in (command_answers, rejection_is_plain_string, backend_event_reaches_page,
                                 second_start_hands_over, local_files_are_refused, page_policy_applies,
                                 navigation_stays_home, screenshot_not_blank, restart_starts_again)}


def program_log(desktop):
    return os.path.join(desktop.env["XDG_STATE_HOME"], "app.velmaronworks.corVanta/logs/corvanta.log")


def print_program_log(desktop, lines=40):
    """The end of the program's own log and of the web driver's (which the
    engine's automation writes to), so a case that fails on a busy machine
    shows what the program did meanwhile, or why no session began."""
    for name, path in (("the program's log", program_log(desktop)), ("the web driver's log", os.path.join(desktop.root, "driver.log"))):
        try:
            with open(path, encoding="utf-8", errors="replace") as log:
                tail = log.readlines()[-lines:]
        except OSError:
            continue
        print("--- %s (last %d lines) ---" % (name, len(tail)))
        print("".join(tail), end="")


def parse_options(cases, more_options=None):
    """The options every case script takes: the program, the case, the artifacts
    folder; `more_options(parser)` adds a script's own."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--case", required=True, choices=sorted(cases))
    parser.add_argument("--artifacts")
    parser.add_argument("--window-manager", choices=["openbox"], help="run the case with this window manager")
    if more_options:
        more_options(parser)
    return parser.parse_args()


def main(more_options=None, more_tools=()):
    options = parse_options(CASES, more_options)
    if not os.access(options.exe, os.X_OK):
        print("the program under test is not built: " + options.exe)
        return 1
    manager_tools = [options.window_manager, "xprop"] if options.window_manager else []
    missing = webdriver.missing_tools(*manager_tools) + [tool for tool in more_tools if shutil.which(tool) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return webdriver.SKIP
    desktop = webdriver.Desktop(window_manager=bool(options.window_manager))
    session = None
    try:
        session = webdriver.Session(desktop, options.exe)
        CASES[options.case](session, options)
        print("passed: " + options.case)
        return 0
    except BaseException:
        print_program_log(desktop)
        raise
    finally:
        if session:
            session.close()
        desktop.close()


if __name__ == "__main__":
    sys.exit(main())
