"""End-to-end cases of the drop-zone windows in the program's real windows:
the clip editor opens the path drop zone, a file is dragged onto it from a
small desktop program (a GTK drag source, moved by XTest through xdotool),
and the dropped path fills the editor's path field (an image becomes the
clip's image); a history entry dragged onto the clip being edited becomes its
value.

    drop_zone_cases.py --exe PROGRAM --drag-source HELPER --case NAME [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb, WebKitWebDriver or xdotool is missing."""

import os
import subprocess
import sys
import time

import run_case
from editor_cases import DEMO_CLIP, go, make_kind, open_card_editor, start, stored_clip, wait_until
from frontend_cases import centre_of, history_with_two_copies, pointer_actions, wait_for_text


def xdotool(session, *args):
    return subprocess.run(["xdotool", *map(str, args)], env=session.desktop.env, capture_output=True, text=True).stdout


def drop_window(session):
    """The geometry of the mapped drop-zone window, or None."""
    found = xdotool(session, "search", "--onlyvisible", "--name", "^Drop Zone$").split()
    if not found:
        return None
    shell = dict(line.split("=", 1) for line in xdotool(session, "getwindowgeometry", "--shell", found[0]).split())
    return {key: int(shell[key]) for key in ("X", "Y", "WIDTH", "HEIGHT")}


def click_button(session, text):
    session.wait_for("return [...document.querySelectorAll('button')].some((b) => b.innerText.trim() === %r)" % text, 30)
    session.script("[...document.querySelectorAll('button')].find((b) => b.innerText.trim() === arguments[0]).click()", text)


def drag_file(session, helper, path, to):
    """Drags `path` out of the helper's window and lets it go over the point `to`."""
    source = subprocess.Popen([helper, path], env=session.desktop.env, stdout=subprocess.PIPE, text=True)
    try:
        assert source.stdout.readline().strip() == "ready", "the drag source did not start"
        time.sleep(0.3)
        xdotool(session, "mousemove", 80, 80)
        xdotool(session, "mousedown", 1)
        x, y = 80, 80
        for step in range(1, 31):
            xdotool(session, "mousemove", x + (to[0] - x) * step // 30, y + (to[1] - y) * step // 30)
            time.sleep(0.03)
        time.sleep(0.5)
        xdotool(session, "mouseup", 1)
        source.wait(timeout=20)
    finally:
        if source.poll() is None:
            source.terminate()
            source.wait(timeout=10)


def centre(zone):
    return zone["X"] + zone["WIDTH"] // 2, zone["Y"] + zone["HEIGHT"] // 2


def zone_page(session):
    """The title and text of the drop-zone window's page, read through its own handle."""
    main = session.window_handle()
    other = [handle for handle in session.window_handles() if handle != main]
    assert len(other) == 1, other
    session.switch_to_window(other[0])
    try:
        return session.script("return [document.title, document.body.innerText.trim()]")
    finally:
        session.switch_to_window(main)


def open_zone(session, prompt):
    click_button(session, "Open Window")
    zone = wait_until("the drop-zone window did not appear", lambda: drop_window(session))
    assert (zone["WIDTH"], zone["HEIGHT"]) == (260, 260), zone
    assert zone_page(session) == ["Corvanta Drop Zone", prompt], zone_page(session)
    return zone


def path_dropped_into_editor(session, options):
    start(session)
    make_kind(session, "isPath", "")
    go(session, "/clip-edit/" + DEMO_CLIP)
    click_button(session, "Drag & Drop Path")
    wait_for_text(session, "We need to open a new window where you can drag & drop file, path or application.")
    zone = open_zone(session, "Drag and drop an app, file or folder")

    dropped = os.path.join(session.desktop.root, "dropped folder", "notes file.txt")
    os.makedirs(os.path.dirname(dropped))
    with open(dropped, "w") as out:
        out.write("never read by the program")
    drag_file(session, options.drag_source, dropped, centre(zone))

    session.wait_for("return document.querySelector('[data-testid=value-path]')?.value === %r" % dropped, 30)
    # The popover closes and the window is gone.
    session.wait_for("return document.querySelector('[data-testid=editor-confirm]') === null", 10)
    wait_until("the drop-zone window stayed", lambda: drop_window(session) is None)
    session.script("document.querySelector('[data-testid=editor-save]').click()")
    wait_until("the dropped path was not saved", lambda: stored_clip(session, DEMO_CLIP)["value"] == dropped)


def image_dropped_onto_clip(session, options):
    start(session)
    make_kind(session, "isImage", "")
    go(session, "/clip-edit/" + DEMO_CLIP)
    click_button(session, "Add image")
    wait_for_text(session, "Drop image file here, or use a separate window for drag and drop.")
    zone = open_zone(session, "Drag and drop image file here")
    picture = os.path.join(session.desktop.root, "screen shot.png")
    with open(picture, "wb") as out:
        out.write(session.screenshot_png())
    drag_file(session, options.drag_source, picture, centre(zone))

    wait_until("the dropped image was not stored", lambda: (stored_clip(session, DEMO_CLIP).get("imageDataUrl") or "").startswith("data:image/"))
    session.wait_for("return document.querySelector('[data-testid=image-drop-area]') === null", 10)
    wait_until("the drop-zone window stayed", lambda: drop_window(session) is None)
    session.wait_for("return document.querySelector('[data-testid=clip-editor] img') !== null", 30)


def history_entry_dropped_on_edited_clip(session, options):
    """A history entry dragged onto the value of the clip being edited becomes its value."""
    older, newer = "corvanta older %d" % os.getpid(), "corvanta into the clip %d" % os.getpid()
    history_with_two_copies(session, older, newer)
    open_card_editor(session)
    session.wait_for("return document.querySelector('.clip_tour [data-testid=clip-editor] [data-testid=value-text]') !== null", 30)
    assert session.script("return document.querySelector('[data-testid=value-text]').value") != newer
    # A tour offer can slide over the editor once the page has settled: skip it first.
    target = "[data-drop-target='%s::dropzone']" % DEMO_CLIP
    uncovered = ("const r = document.querySelector(%r).getBoundingClientRect();"
                 " const e = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);"
                 " return Boolean(e && e.closest(%r))" % (target, target))
    wait_until("the clip's drop zone stayed covered", lambda: run_case.skip_tour_offers(session) or session.script(uncovered))
    x, y = centre_of(session, "[data-testid=history-list] [data-testid=entry-text]")
    pointer_actions(session, [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport", "duration": 0},
                              {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 500},
                              {"type": "pointerMove", "x": x + 3, "y": y + 3, "origin": "viewport", "duration": 50}])
    session.wait_for("return document.querySelector('[data-testid=drag-count]') !== null", 10)
    tx, ty = centre_of(session, target)
    pointer_actions(session, [{"type": "pointerMove", "x": tx, "y": ty, "origin": "viewport", "duration": 200},
                              {"type": "pointerUp", "button": 0}])
    session.wait_for("return document.querySelector('[data-testid=value-text]')?.value === %r" % newer, 30)
    wait_until("the entry's value was not stored in the clip", lambda: stored_clip(session, DEMO_CLIP)["value"] == newer)


CASES = {f.__name__: f for f in (path_dropped_into_editor, image_dropped_onto_clip, history_entry_dropped_on_edited_clip)}


if __name__ == "__main__":
    run_case.CASES = CASES
    sys.exit(run_case.main(lambda parser: parser.add_argument("--drag-source", required=True), ("xdotool",)))
