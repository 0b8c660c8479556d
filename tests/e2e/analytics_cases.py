"""End-to-end case of the usage events in the program's real windows: with a
statistics server on this machine the main window posts the start, the page
views, the finished onboarding, the activity periods and what the history
window hands over; with the local switch off it posts nothing more. Every
connection the program's processes hold is watched: one that leaves the
machine fails the case.

    analytics_cases.py --exe PROGRAM --case NAME [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb or WebKitWebDriver is missing."""

import http.server
import json
import os
import sys
import threading
import time

import frontend_cases
import run_case
import titlebar_cases
import webdriver


class StatisticsServer(http.server.ThreadingHTTPServer):
    """Takes usage events on loopback and keeps their bodies."""

    def __init__(self):
        self.events = []
        super().__init__(("127.0.0.1", 0), StatisticsHandler)
        threading.Thread(target=self.serve_forever, daemon=True).start()

    @property
    def origin(self):
        return "http://127.0.0.1:%d" % self.server_address[1]

    def names(self):
        return [event["body"]["n"] for event in self.events]


class StatisticsHandler(http.server.BaseHTTPRequestHandler):
    def _answer(self, status):
        self.send_response(status)
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Access-Control-Allow-Headers", "Content-Type")
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_OPTIONS(self):
        self._answer(204)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.server.events.append({"path": self.path, "type": self.headers.get("Content-Type"), "body": json.loads(body)})
        self._answer(202)

    def log_message(self, *args):
        pass


def _remote_is_local(address):
    """An address of /proc/net/tcp{,6}: hex IP and port."""
    ip = address.split(":")[0]
    if len(ip) == 8:
        return ip == "00000000" or ip.endswith("7F")  # little-endian 127.x.x.x
    return ip in ("0" * 32, "0" * 31 + "1", "00000000000000000000000001000000") or ip.startswith("0000000000000000FFFF0000") and ip.endswith("7F")


class ConnectionWatch:
    """Samples every TCP connection of the processes that run under the test's HOME."""

    def __init__(self, desktop):
        self.marker = ("HOME=%s" % desktop.env["HOME"]).encode()
        self.outside = []
        self.samples = 0
        self.running = True
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _inodes(self):
        found = set()
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/environ" % pid, "rb") as environ:
                    if self.marker not in environ.read().split(b"\0"):
                        continue
                for fd in os.listdir("/proc/%s/fd" % pid):
                    target = os.readlink("/proc/%s/fd/%s" % (pid, fd))
                    if target.startswith("socket:["):
                        found.add(target[8:-1])
            except OSError:
                continue
        return found

    def _run(self):
        while self.running:
            inodes = self._inodes()
            for table in ("/proc/net/tcp", "/proc/net/tcp6"):
                try:
                    with open(table) as rows:
                        for row in list(rows)[1:]:
                            fields = row.split()
                            if fields[9] in inodes and not _remote_is_local(fields[2]):
                                self.outside.append(fields[2])
                except OSError:
                    continue
            self.samples += 1
            time.sleep(0.1)

    def stop(self):
        self.running = False
        self.thread.join(timeout=5)
        assert self.samples > 10, "the connection watch hardly ran (%d samples)" % self.samples
        assert self.outside == [], "connections left the machine: %r" % self.outside


def wait_for_events(server, names, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if all(name in server.names() for name in names):
            return
        time.sleep(0.2)
    raise AssertionError("missing events %r; the server has %r" % ([n for n in names if n not in server.names()], server.names()))


def posts_only_to_loopback(session, options, server):
    frontend_cases.wait_for_text(session, "Please select your preferred language")
    session.script("document.querySelector('[data-testid=start-using]').click()")
    wait_for_events(server, ["App Start", "pageview", "Onboarding Completed"])
    # A key press is activity: the day, the week and the month, once each.
    titlebar_cases.keys(session, "a")
    wait_for_events(server, ["Daily Active", "Weekly Active", "Monthly Active"])
    start = next(event for event in server.events if event["body"]["n"] == "App Start")
    assert start["path"] == "/api/event" and start["type"] == "text/plain", start
    body = start["body"]
    assert body["d"] == "corvanta.app" and body["u"].startswith("https://corvanta.app/"), body
    assert body["p"]["os"] == "Linux" and body["p"]["version"] == "0.8.0" and body["p"]["window"] == "main", body
    assert body["p"]["deviceId"], body
    # The once-key is stored when the post has been answered, just after the server saw it.
    week = session.wait_for("return localStorage.getItem('cv_analytics_weekly_active')", 10)
    assert "-W" in week, week
    titlebar_cases.keys(session, "b")
    time.sleep(1)
    assert server.names().count("Daily Active") == 1, server.names()
    # The history window hands its start to the main window, which posts it.
    main, history = frontend_cases.open_history_window(session)
    wait_for_events(server, ["History Separate Window"])
    # The local switch off: nothing more is posted.
    session.switch_to_window(main)
    session.script("localStorage.setItem('plausible_ignore', 'true')")
    posted = len(server.events)
    session.script("window.dispatchEvent(new CustomEvent('corvanta:event', {detail: {event: 'execMenuItemById', payload: 1}}))")
    time.sleep(2)
    assert len(server.events) == posted, server.names()[posted:]


CASES = {"posts_only_to_loopback": posts_only_to_loopback}


def main():
    options = run_case.parse_options(CASES)
    missing = webdriver.missing_tools()
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return webdriver.SKIP
    server = StatisticsServer()
    desktop = webdriver.Desktop()
    session = watch = None
    try:
        watch = ConnectionWatch(desktop)
        session = webdriver.Session(desktop, options.exe, {"CORVANTA_TEST_STATS_ORIGIN": server.origin})
        CASES[options.case](session, options, server)
        watch.stop()
        print("passed: %s (%d events: %s)" % (options.case, len(server.events), ", ".join(server.names())))
        return 0
    finally:
        if watch:
            watch.running = False
        if session:
            session.close()
        desktop.close()
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
