#!/usr/bin/env python3
"""The Debian package as a user gets it.

    package_test.py --source REPO --version X.Y.Z --marker FILE

Builds it with scripts/package.sh (embedding the front end the test build
made), checks its fields and files, lintian (no errors) and the desktop and
AppStream validators, then installs it: as root for real with apt-get (and
purges it, with whatever the install added, at the end), otherwise unpacked
with dpkg -x. The installed program is started under Xvfb with a fresh HOME:
its window appears with the class the desktop entry names and the program's
icon, its network and conversion modules load, its log holds the start-up
line, the autostart entry it writes names it, and no user-level
corvanta.desktop hides the packaged one. Exits 77 when a tool is missing.
MARKER records an install this test made, so a run that was killed is
cleaned up by the next one and a package the machine had before is never
touched."""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import run_case  # noqa: E402
import webdriver  # noqa: E402

TOOLS = ("dpkg-deb", "cpack", "lintian", "desktop-file-validate", "appstreamcli", "xprop", "xdotool")
APP_ID = "app.velmaronworks.corVanta"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
APT_ENV = dict(os.environ, DEBIAN_FRONTEND="noninteractive")


def run(command, quiet=False, **options):
    """Runs a command; its output (both streams) is returned, and printed
    unless quiet or the command failed."""
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **options)
    shown = "" if quiet and done.returncode == 0 else "\n" + done.stdout.rstrip()
    print("$ %s  (exit %d)%s" % (" ".join(command), done.returncode, shown), flush=True)
    return done


def must(command, quiet=False, **options):
    done = run(command, quiet, **options)
    assert done.returncode == 0, "%s failed" % command[0]
    return done.stdout


def installed_packages():
    out = must(["dpkg-query", "-W", "-f", "${Package}:${Architecture} ${db:Status-Status}\\n"], quiet=True)
    return {line.split()[0] for line in out.splitlines() if line.endswith(" installed")}


def is_installed(name):
    return any(package.split(":")[0] == name for package in installed_packages())


def purge(packages):
    if packages:
        must(["apt-get", "purge", "-y", "-q"] + sorted(packages), env=APT_ENV)


def build(options):
    started = time.monotonic()
    must(["bash", os.path.join(options.source, "scripts/package.sh"), "-DCORVANTA_BUILD_UI=OFF"], quiet=True)
    print("package built in %.0f s" % (time.monotonic() - started))
    deb = os.path.join(options.source, "build/package", "corvanta_%s_amd64.deb" % options.version)
    assert os.path.isfile(deb), deb
    print("package size: %d bytes" % os.path.getsize(deb))
    return deb


def check_package(deb):
    depends = must(["dpkg-deb", "-f", deb, "Depends"])
    # Also the libraries of the modules the program carries and loads at run
    # time, and those it opens on first use.
    assert all(name in depends for name in ("libwebkit2gtk-4.1-0", "gstreamer1.0-plugins-good", "libcurl4",
                                            "libtomlplusplus3", "libpugixml1v5", "libcmark-gfm-extensions",
                                            "libre2-9", "libsodium23", "libcrypt1", "libgumbo1")), depends
    # No maintainer scripts: the desktop and icon caches are refreshed by triggers.
    control = must(["dpkg-deb", "-I", deb])
    for script in ("postinst", "prerm", "postrm", "preinst"):
        assert " %s " % script not in control, control
    listing = must(["dpkg-deb", "-c", deb], quiet=True)
    assert "cache" not in listing, "the package ships a cache file"
    lint = run(["lintian", "--tag-display-limit", "0", deb])
    errors = [line for line in lint.stdout.splitlines() if line.startswith("E:")]
    assert not errors, errors


def installed_files(root):
    return {
        "program": os.path.join(root, "usr/bin/corvanta"),
        "entry": os.path.join(root, "usr/share/applications/corvanta.desktop"),
        "metainfo": os.path.join(root, "usr/share/metainfo/%s.metainfo.xml" % APP_ID),
    }


def check_files(root):
    files = installed_files(root)
    for path in list(files.values()) + [os.path.join(root, "usr/share/doc/corvanta", name) for name in ("copyright", "changelog.gz")]:
        assert os.path.isfile(path), path
    assert os.access(files["program"], os.X_OK)
    icons = os.path.join(root, "usr/share/icons/hicolor")
    for size in ICON_SIZES:
        assert os.path.isfile(os.path.join(icons, "%dx%d/apps/corvanta.png" % (size, size))), size
    assert os.path.isfile(os.path.join(icons, "scalable/apps/corvanta.svg"))
    must(["desktop-file-validate", files["entry"]])
    must(["appstreamcli", "validate", "--no-net", files["metainfo"]])
    return files


def entry_keys(path):
    keys = {}
    with open(path) as entry:
        for line in entry:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                keys.setdefault(key, value)
    return keys


def main_window(desktop):
    """The visible window of the class Corvanta: its WM_CLASS and icon sizes."""
    deadline = time.time() + 30
    while time.time() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "Corvanta"], env=desktop.env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.split()
        if found:
            props = subprocess.run(["xprop", "-id", found[0], "WM_CLASS", "_NET_WM_ICON"], env=desktop.env,
                                   stdout=subprocess.PIPE, text=True).stdout
            return props
        time.sleep(0.2)
    raise AssertionError("no visible Corvanta window")


def end_programs(desktop):
    deadline = time.time() + 30
    while run_case.programs_of(desktop):
        assert time.time() < deadline, "the program did not end"
        for pid in run_case.programs_of(desktop):
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        time.sleep(0.3)


def check_running(files, version, installed):
    """Starts the program on a fresh desktop and checks what a user sees."""
    desktop = webdriver.Desktop()
    session = None
    try:
        session = webdriver.Session(desktop, files["program"])
        session.wait_for("return window.__corvantaBridge ? true : null;", timeout=60)
        reply = session.async_script(
            "const [done] = arguments; window.__corvantaBridge.post('app_ready', {}).then((t) => done(JSON.parse(t)));")
        assert reply.get("ok") is True, reply

        # The network module the program carries loads (the package brings
        # its library): this address is refused by its parser, not for want of it.
        parsed = session.async_script(
            "const [done] = arguments; window.__corvantaBridge.post('download_audio', {urlOrPath: 'https://['})"
            ".then((t) => done(t));")
        assert "Bad IPv6 address" in parsed, parsed
        # So does the conversion module, with the TOML reader it needs.
        converted = session.async_script(
            "const [done] = arguments; window.__corvantaBridge.post('format_convert', {text: 'a = 1', conversionType: 'toml_to_json'})"
            ".then((t) => done(JSON.parse(t)));")
        assert converted.get("ok") is True and '"a": 1' in converted.get("value", ""), converted

        props = main_window(desktop)
        wm_class = props.split("WM_CLASS(STRING) = ", 1)[1].splitlines()[0]
        print("main window: WM_CLASS %s, icons %s" % (wm_class, re.findall(r"Icon \((\d+) x \d+\)", props)))
        assert '"%s"' % entry_keys(files["entry"])["StartupWMClass"] in wm_class, wm_class
        assert "Icon (128 x 128)" in props and "Icon (16 x 16)" in props, "the window does not carry the icon"

        log = os.path.join(desktop.env["XDG_STATE_HOME"], APP_ID, "logs/corvanta.log")
        with open(log) as text:
            assert " Corvanta %s starts on linux" % version in text.read()

        enabled = session.async_script(
            "const [done] = arguments; window.__corvantaBridge.post('autostart', {enabled: true}).then((t) => done(JSON.parse(t)));")
        assert enabled == {"ok": True, "value": True}, enabled
        autostart = entry_keys(os.path.join(desktop.env["XDG_CONFIG_HOME"], "autostart/corvanta.desktop"))
        assert autostart["Exec"] == files["program"], autostart

        user_entry = os.path.join(desktop.env["XDG_DATA_HOME"], "applications/corvanta.desktop")
        with open(os.path.join(desktop.env["XDG_CONFIG_HOME"], "mimeapps.list")) as mimeapps:
            assert "x-scheme-handler/corvanta=corvanta.desktop" in mimeapps.read()
        if installed:
            # The links go to the packaged entry, which starts the installed program.
            assert not os.path.exists(user_entry), "a user-level corvanta.desktop hides the packaged one"
            assert entry_keys(files["entry"])["Exec"] == files["program"] + " %u"
        else:
            assert entry_keys(user_entry)["Exec"] == '"%s" %%u' % files["program"]
    finally:
        if session:
            session.close()
        end_programs(desktop)
        desktop.close()


def unpack_and_run(deb, options):
    root = tempfile.mkdtemp(prefix="corvanta-package-")
    try:
        must(["dpkg", "-x", deb, root])
        check_running(check_files(root), options.version, installed=False)
    finally:
        shutil.rmtree(root, ignore_errors=True)


def install_and_run(deb, options):
    if os.geteuid() != 0:
        return unpack_and_run(deb, options)
    if is_installed("corvanta"):
        if not os.path.exists(options.marker):
            print("corvanta was installed on this machine before: the new package is only unpacked")
            return unpack_and_run(deb, options)
        purge({"corvanta"})  # left by a run that was killed
    before = installed_packages()
    with open(options.marker, "w") as marker:
        marker.write("corvanta\n")
    try:
        must(["apt-get", "install", "-y", "-q", deb], env=APT_ENV)
        added = installed_packages() - before
        print("the install added: %s" % " ".join(sorted(added)))
        files = check_files("/")
        with open("/usr/share/applications/mimeinfo.cache") as cache:
            assert "x-scheme-handler/corvanta=corvanta.desktop" in cache.read(), "the desktop database was not refreshed"
        check_running(files, options.version, installed=True)
    finally:
        purge({package.split(":")[0] for package in installed_packages() - before} | {"corvanta"})
        os.remove(options.marker)
    assert not is_installed("corvanta")
    for path in installed_files("/").values():
        assert not os.path.exists(path), path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--marker", required=True)
    options = parser.parse_args()
    missing = [tool for tool in TOOLS if shutil.which(tool) is None] + webdriver.missing_tools()
    if missing:
        print("skipped: missing %s" % ", ".join(missing))
        return webdriver.SKIP
    started = time.monotonic()
    deb = build(options)
    check_package(deb)
    install_and_run(deb, options)
    print("package test done in %.0f s" % (time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
