"""A fresh desktop for one end-to-end test: Xvfb, a private HOME, and the
program started under WebKitWebDriver, driven over the W3C WebDriver protocol."""

import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

SKIP = 77


def missing_tools(*more):
    return [tool for tool in ("Xvfb", "WebKitWebDriver") + more if shutil.which(tool) is None]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def on_desktop(work):
    """Runs work(desktop) on a fresh Xvfb desktop; SKIP when Xvfb is missing."""
    if "Xvfb" in missing_tools():
        print("skipped: Xvfb is missing")
        return SKIP
    desktop = Desktop()
    try:
        return work(desktop)
    finally:
        desktop.close()


class Desktop:
    """Xvfb on a display of its own and a HOME no other test shares; with
    `window_manager` also openbox managing its windows."""

    def __init__(self, window_manager=False):
        self.root = tempfile.mkdtemp(prefix="corvanta-e2e-")
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            self.display = ":" + pipe.readline().strip()
        self.env = dict(os.environ)
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "run")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        self.env.update({
            "HOME": home, "DISPLAY": self.display, "XDG_RUNTIME_DIR": runtime,
            "XDG_DATA_HOME": os.path.join(home, ".local/share"),
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_STATE_HOME": os.path.join(home, ".local/state"),
        })
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.opened_uris = os.path.join(self.root, "opened-uris.txt")
        self._install_stand_in_browser()
        self.window_manager = self._start_openbox() if window_manager else None

    def _start_openbox(self):
        """openbox, once it has taken the screen (it names itself on the root window)."""
        manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 20
        while "window id" not in self.root_property("_NET_SUPPORTING_WM_CHECK"):
            if time.time() > deadline or manager.poll() is not None:
                manager.kill()
                raise RuntimeError("openbox did not start")
            time.sleep(0.1)
        return manager

    def root_property(self, name):
        """One property of the root window as xprop prints it ("" when unset)."""
        found = subprocess.run(["xprop", "-root", name], env=self.env, timeout=10,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        text = found.stdout.decode()
        return text if found.returncode == 0 and ("=" in text or "window id" in text) else ""

    def _install_stand_in_browser(self):
        """The desktop's web browser here only writes down the addresses it gets."""
        script = os.path.join(self.root, "stand-in-browser")
        with open(script, "w") as out:
            out.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % self.opened_uris)
        os.chmod(script, 0o755)
        applications = os.path.join(self.env["XDG_DATA_HOME"], "applications")
        os.makedirs(applications)
        with open(os.path.join(applications, "stand-in-browser.desktop"), "w") as out:
            out.write("[Desktop Entry]\nType=Application\nName=Stand-in browser\nExec=%s %%u\n"
                      "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n" % script)
        os.makedirs(self.env["XDG_CONFIG_HOME"])
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "mimeapps.list"), "w") as out:
            out.write("[Default Applications]\nx-scheme-handler/http=stand-in-browser.desktop\n"
                      "x-scheme-handler/https=stand-in-browser.desktop\n")

    def opened(self):
        """The addresses handed to the desktop's browser so far."""
        if not os.path.exists(self.opened_uris):
            return []
        with open(self.opened_uris) as lines:
            return lines.read().split()

    def close(self):
        if self.window_manager:
            self.window_manager.terminate()
            self.window_manager.wait(timeout=10)
        self.xvfb.terminate()
        self.xvfb.wait(timeout=10)
        shutil.rmtree(self.root, ignore_errors=True)


def home_environment(desktop, home):
    """The desktop's environment with `home` as a fresh HOME holding the XDG
    folders and a private runtime folder."""
    os.makedirs(os.path.join(home, "run"), mode=0o700)
    return dict(desktop.env, HOME=home, XDG_RUNTIME_DIR=os.path.join(home, "run"),
                XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"),
                XDG_CACHE_HOME=os.path.join(home, "cache"), XDG_STATE_HOME=os.path.join(home, "state"))


class Session:
    """One WebDriver session whose browsing context is the program's main window."""

    def __init__(self, desktop, executable, extra_env=None):
        self.desktop = desktop
        self.executable = executable
        self.port = free_port()
        env = dict(desktop.env, **(extra_env or {}))
        self.log = open(os.path.join(desktop.root, "driver.log"), "w")
        self.driver = subprocess.Popen(["WebKitWebDriver", "--port=%d" % self.port], env=env,
                                       stdout=self.log, stderr=subprocess.STDOUT)
        self._wait_for_driver()
        capabilities = {"capabilities": {"alwaysMatch": {
            "webkitgtk:browserOptions": {"binary": executable, "args": ["--automation"]}}}}
        self.id = self._request("POST", "/session", capabilities)["sessionId"]

    def _wait_for_driver(self):
        deadline = time.time() + 15
        while time.time() < deadline:
            try:
                self._request("GET", "/status")
                return
            except (urllib.error.URLError, ConnectionError):
                time.sleep(0.1)
        raise RuntimeError("WebKitWebDriver did not start")

    def _request(self, method, path, body=None, timeout=60):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.port, path), data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                return json.loads(response.read() or b"{}").get("value")
        except urllib.error.HTTPError as error:
            raise RuntimeError("WebDriver %s %s failed: %s" % (method, path, error.read().decode()))

    def window_handle(self):
        return self._request("GET", "/session/%s/window" % self.id)

    def window_handles(self):
        return self._request("GET", "/session/%s/window/handles" % self.id)

    def switch_to_window(self, handle):
        self._request("POST", "/session/%s/window" % self.id, {"handle": handle})

    def script(self, source, *args):
        return self._request("POST", "/session/%s/execute/sync" % self.id, {"script": source, "args": list(args)})

    def async_script(self, source, *args):
        """`source` ends by calling the last argument with the result."""
        return self._request("POST", "/session/%s/execute/async" % self.id, {"script": source, "args": list(args)})

    def wait_for(self, source, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = self.script(source)
            except RuntimeError as error:
                # A poll that meets a page being replaced asks the next one.
                if "no such frame" not in str(error):
                    raise
                value = None
            if value:
                return value
            time.sleep(0.1)
        raise AssertionError("timed out waiting for: " + source)

    def screenshot_png(self):
        # Without GL compositing WebKit takes the picture at the page's next
        # painted update, and a page at rest paints none: a few invisible
        # style changes while the request waits give it one.
        self.script("const root = document.documentElement; [50, 150, 300, 600, 1200, 2400].forEach((at, i) =>"
                    " setTimeout(() => { root.style.opacity = i % 2 ? '' : '0.999'; }, at));")
        return base64.b64decode(self._request("GET", "/session/%s/screenshot" % self.id))

    def close(self):
        try:
            self._request("DELETE", "/session/%s" % self.id, timeout=15)
        except Exception:
            pass
        self.driver.terminate()
        try:
            self.driver.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.driver.kill()
        self.log.close()
