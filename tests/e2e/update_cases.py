"""End-to-end cases of updates in the real window against a loopback update
server: an offer shows in the bar and is skipped, found again by a forced
check and postponed; a failed installation leads to the manual download,
which is verified and handed to the desktop; a tampered package is refused.
The program runs as a copy, so an installation can never touch the build.

    update_cases.py --exe PROGRAM --signer SIGNER --port PORT --case NAME [--artifacts FOLDER]"""

import argparse
import errno
import http.server
import json
import os
import platform
import shutil
import subprocess
import sys
import threading
import time
import urllib.parse

import run_case
import titlebar_cases
import webdriver

PACKAGE = "corvanta-0.9.0-x86_64.tar.gz"
GENUINE = b"the genuine 0.9.0 package\n" * 100
TAMPERED = b"a tampered 0.9.0 package\n" * 100
NOTES = "# Faster search\n\n- Results show as you type\n- [Read more](https://example.com/notes)"


# The port is built into the program under test, so another test run on the
# same machine (ctest's lock covers one run only) may hold it: wait for it.
def bind_when_free(port, handler, wait=120):
    deadline = time.monotonic() + wait
    while True:
        try:
            return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        except OSError as error:
            if error.errno != errno.EADDRINUSE or time.monotonic() > deadline:
                raise
            time.sleep(0.5)


class UpdateServer:
    """Serves the check answer, the installer lookup, the package and its signature."""

    def __init__(self, port, signer, folder, install_bytes, latest_bytes):
        genuine = os.path.join(folder, "genuine")
        with open(genuine, "wb") as out:
            out.write(GENUINE)
        subprocess.run([signer, "sign", genuine, genuine + ".minisig", "0.9.0"], check=True)
        with open(genuine + ".minisig") as signature:
            self.signature = signature.read()
        base = "http://127.0.0.1:%d" % port
        arch = platform.machine()
        self.routes = {
            "/check/linux/%s/0.8.0" % arch: json.dumps({
                "version": "0.9.0", "notes": NOTES, "pub_date": "2026-12-01T10:00:00Z",
                "url": base + "/install/" + PACKAGE, "signature": self.signature}).encode(),
            "/latest/linux/%s" % arch: json.dumps({
                "filename": "releases/" + PACKAGE, "ok": True, "asset": base + "/files/" + PACKAGE}).encode(),
            "/install/" + PACKAGE: install_bytes,
            "/files/" + PACKAGE: latest_bytes,
            "/files/" + PACKAGE + ".minisig": self.signature.encode(),
        }
        self.requests = []
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                server.requests.append(self.path)
                body = server.routes.get(urllib.parse.urlparse(self.path).path)
                self.send_response(200 if body is not None else 404)
                self.send_header("Content-Length", str(len(body or b"")))
                self.end_headers()
                self.wfile.write(body or b"")

            def log_message(self, *args):
                pass

        self.httpd = bind_when_free(port, Handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def register_stand_in_opener(desktop):
    """Downloaded packages open in the stand-in handler, which writes down what it got."""
    with open(os.path.join(desktop.env["XDG_CONFIG_HOME"], "mimeapps.list"), "a") as out:
        for kind in ("application/x-compressed-tar", "application/gzip", "application/x-gzip", "application/octet-stream", "text/plain"):
            out.write("%s=stand-in-browser.desktop\n" % kind)
    entry = os.path.join(desktop.env["XDG_DATA_HOME"], "applications", "stand-in-browser.desktop")
    with open(entry) as text:
        content = text.read()
    with open(entry, "w") as out:
        out.write(content.replace("MimeType=", "MimeType=application/x-compressed-tar;application/gzip;application/x-gzip;application/octet-stream;text/plain;"))


def wait_until(condition, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if condition():
            return
        time.sleep(0.1)
    raise AssertionError("timed out waiting on the update server")


def downloads(session):
    return os.path.join(session.desktop.env["XDG_CACHE_HOME"], "corvanta", "updates")


def offered_skipped_postponed(session, server, options):
    menu = "//button[@id='navbar-update-menu']"
    session.wait_for("return document.querySelector('#navbar-update-menu')?.innerText.includes('Update Available')", 30)
    titlebar_cases.click(session, menu)
    session.wait_for("return document.querySelector('[role=menu]') !== null")
    titlebar_cases.choose(session, "View Changes")
    session.wait_for("return document.querySelector('[data-testid=release-notes]')?.innerText.includes('Faster search')")
    link = session.script("const a = document.querySelector('[data-testid=release-notes] a'); return [a.target, a.rel]")
    assert link[0] == "_blank" and "noopener" in link[1], link
    titlebar_cases.check_screenshot(session, options, "update-menu.png", ["Install Update", "v0.9.0", "Faster search"])
    titlebar_cases.keys(session, titlebar_cases.ESCAPE)
    titlebar_cases.keys(session, titlebar_cases.ESCAPE)

    titlebar_cases.click(session, menu)
    titlebar_cases.choose(session, "Skip This Version")
    session.wait_for("return document.querySelector('#navbar-update-menu') === null")
    assert session.script("return localStorage.getItem('updaterSkipVersion')") == "0.9.0"

    # The next start checks again and stays quiet about the skipped version.
    checks = server.requests.count("/check/linux/%s/0.8.0" % platform.machine())
    session.script("location.reload()")
    session.wait_for("return document.querySelector('button[aria-label=Help]') !== null", 30)
    wait_until(lambda: server.requests.count("/check/linux/%s/0.8.0" % platform.machine()) > checks)
    session.async_script("setTimeout(arguments[0], 1800)")
    assert session.script("return document.querySelector('#navbar-update-menu')") is None, "a skipped version was offered"

    # A forced check offers it anyway and forgets the skip.
    titlebar_cases.open_menu(session, "Help")
    titlebar_cases.choose(session, "Check for App Update")
    session.wait_for("return document.querySelector('#navbar-update-menu') !== null", 20)
    assert session.script("return localStorage.getItem('updaterSkipVersion')") is None

    titlebar_cases.click(session, menu)
    titlebar_cases.choose(session, "Remind Me Later")
    session.wait_for("return document.querySelector('#navbar-update-menu') === null")
    assert session.script("return /^\\d{4}-\\d{2}-\\d{2}$/.test(localStorage.getItem('updaterRemindLater'))")


def install_then_download(session, server, options):
    session.wait_for("return document.querySelector('#navbar-update-menu')?.innerText.includes('Update Available')", 30)
    titlebar_cases.click(session, "//button[@id='navbar-update-menu']")
    titlebar_cases.choose(session, "Install Update")
    session.wait_for("return document.body.innerText.includes('Update Error')", 30)
    session.wait_for("return document.querySelector('#navbar-update-menu')?.innerText.includes('Update Install Error')")
    run_case.skip_tour_offers(session)
    titlebar_cases.click(session, "//button[normalize-space(.)='Download Update']")


def downloaded_verified_opened(session, server, options):
    install_then_download(session, server, options)
    session.wait_for("return document.querySelector('[data-testid=update-download-completed]') !== null", 30)
    titlebar_cases.check_screenshot(session, options, "update-download-completed.png", ["Download Completed", "Quit Corvanta"])
    target = os.path.join(downloads(session), PACKAGE)
    with open(target, "rb") as package:
        assert package.read() == GENUINE
    assert oct(os.stat(downloads(session)).st_mode & 0o777) == "0o700"
    wait_until(lambda: any(uri.endswith(PACKAGE) for uri in session.desktop.opened()))
    with open(session.executable, "rb") as program:
        assert program.read(4) == b"\x7fELF", "the failed installation changed the program"


def tampered_refused(session, server, options):
    install_then_download(session, server, options)
    session.wait_for("return document.body.innerText.includes('Download Error! Try again')", 30)
    assert session.desktop.opened() == [], session.desktop.opened()
    assert not os.path.exists(os.path.join(downloads(session), PACKAGE))


CASES = {
    "offered_skipped_postponed": (offered_skipped_postponed, TAMPERED, GENUINE),
    "downloaded_verified_opened": (downloaded_verified_opened, TAMPERED, GENUINE),
    "tampered_refused": (tampered_refused, TAMPERED, TAMPERED),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--signer", required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--case", required=True, choices=sorted(CASES))
    parser.add_argument("--artifacts")
    options = parser.parse_args()
    missing = webdriver.missing_tools()
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return webdriver.SKIP
    os.environ["no_proxy"] = "127.0.0.1,localhost"
    work, install_bytes, latest_bytes = CASES[options.case]
    desktop = webdriver.Desktop()
    register_stand_in_opener(desktop)
    program = os.path.join(desktop.root, "corvanta")
    shutil.copy2(options.exe, program)
    server = UpdateServer(options.port, options.signer, desktop.root, install_bytes, latest_bytes)
    session = None
    try:
        session = webdriver.Session(desktop, program, {"no_proxy": "127.0.0.1,localhost"})
        titlebar_cases.start(session)
        work(session, server, options)
        print("passed: " + options.case)
        return 0
    finally:
        if session:
            session.close()
        server.close()
        desktop.close()


if __name__ == "__main__":
    sys.exit(main())
