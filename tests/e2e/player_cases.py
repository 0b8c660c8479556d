"""End-to-end cases of the audio player in the program's real windows: a kept
playlist of local MP3 files plays (the element's time advances), repeat-all
wraps to the first track, the popover shows its texts, and starting a track in
the history window stops the main window's playback, even as the main window
moves on to its next track.

    player_cases.py --exe PROGRAM --case NAME [--artifacts FOLDER]

Exits 77 (skipped) when Xvfb or WebKitWebDriver is missing."""

import json
import os
import shutil
import sys
import urllib.parse

import frontend_cases
import run_case
import titlebar_cases

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
AUDIO = "document.querySelector('[data-testid=player-audio]')"


def kept_playlist(session):
    """Two local tones in the page's kept playlist, as an earlier run left them."""
    folder = os.path.join(session.desktop.env["HOME"], "Music")
    os.makedirs(folder, exist_ok=True)
    songs = []
    for index, name in enumerate(("tone_a.mp3", "tone_b.mp3")):
        path = os.path.join(folder, name)
        shutil.copyfile(os.path.join(DATA, name), path)
        songs.append({"id": "clip-%d" % index, "sourceType": "clip", "title": "Tone %s" % "AB"[index],
                      "src": "asset://localhost/" + urllib.parse.quote(path, safe=""), "path": path, "isValidated": True})
    store = {"state": {"playerSongs": songs, "trustedAudioIds": [], "volume": 0.3}, "version": 0}
    session.script("localStorage.setItem('player-store', arguments[0]); location.reload()", json.dumps(store))


def open_popover(session):
    session.wait_for("return document.querySelector('[data-player-button]') !== null", 30)
    if not session.script("return document.querySelector('[data-testid=player-popover]') !== null"):
        session.script("document.querySelector('[data-player-button]').click()")
    session.wait_for("return document.querySelector('[data-testid=player-popover] [data-track-index]') !== null")


def play_track(session, index):
    session.script("document.querySelector('[data-testid=player-popover] [data-track-index=\"%d\"]').click()" % index)


# Each track the element plays past 0.3 s, in order, how far it got, and
# whether the first row was the current one then. The tones last under three
# seconds: a poll from here, stalled by a busy machine, could miss one, so the
# page keeps the record.
RECORD_PLAYED = """
if (!window.__played) {
  window.__played = [];
  document.addEventListener('timeupdate', e => {
    const a = e.target, p = window.__played;
    if (!a.matches || !a.matches('[data-testid=player-audio]') || a.paused || a.currentTime <= 0.3) return;
    const source = a.dataset.source || '', last = p[p.length - 1];
    if (last && last.source === source) { last.until = Math.max(last.until, a.currentTime); return; }
    p.push({source, until: a.currentTime,
            firstCurrent: !!document.querySelector('[data-track-index="0"]')?.hasAttribute('data-current')});
  }, true);
}
"""


def play(session, index, name, beyond=0.3, timeout=30):
    """Starts a track and waits until the page saw the named file play beyond that time."""
    session.script(RECORD_PLAYED)
    play_track(session, index)
    session.wait_for("return window.__played.some(e => e.source.includes(%r) && e.until > %f)" % (name, beyond), timeout)


def playlist_plays_and_wraps(session, options):
    titlebar_cases.start(session)
    kept_playlist(session)
    session.wait_for("return document.querySelector('[data-testid=player-count]')?.innerText === '2'", 30)
    open_popover(session)
    titlebar_cases.check_screenshot(session, options, "player-popover.png", ["Tone A", "Tone B", "Clear Tracks", "Audio Player"])
    assert session.script("return document.querySelector('[data-testid=player-popover]').getBoundingClientRect().width") == 510
    # Its time moves on.
    play(session, 0, "tone_a.mp3", beyond=0.8)
    session.wait_for("return document.querySelector('[data-testid=player-elapsed]') !== null")
    # Repeat off → 1 → all; the second track's end wraps to the first.
    for _ in range(2):
        session.script("document.querySelector('[data-testid=player-popover] [data-repeat]').click()")
    session.wait_for("return document.querySelector('[data-repeat=all]') !== null")
    play(session, 1, "tone_b.mp3")
    session.wait_for("const p = window.__played, b = p.findIndex(e => e.source.includes('tone_b.mp3'));"
                     " return b >= 0 && p.slice(b).some(e => e.source.includes('tone_a.mp3') && e.firstCurrent)", 30)
    # Space in the open popover pauses.
    titlebar_cases.keys(session, " ")
    session.wait_for("return %s.paused" % AUDIO)


def other_window_stops(session, options):
    titlebar_cases.start(session)
    kept_playlist(session)
    open_popover(session)
    play(session, 0, "tone_a.mp3")
    main, history = frontend_cases.open_history_window(session)
    session.switch_to_window(history)
    open_popover(session)
    assert session.script("return document.querySelector('[data-testid=player-popover]').getBoundingClientRect().width") == 310
    # Started here just as the main window moves on to its next track: the
    # start asked for last plays, though the other arrives while it loads.
    session.switch_to_window(main)
    session.wait_for("const a = %s; return a.ended || (a.dataset.source || '').includes('tone_b')" % AUDIO, 20)
    session.switch_to_window(history)
    play(session, 1, "tone_b.mp3")
    session.switch_to_window(main)
    session.wait_for("const a = %s; return a.paused && !a.dataset.source" % AUDIO, 20)
    # The button shows the number of tracks again once the page has drawn the
    # stop, a render after the audio element stopped.
    session.wait_for("return document.querySelector('[data-testid=player-count]')?.innerText === '2'", 10)


CASES = {case.__name__: case for case in (playlist_plays_and_wraps, other_window_stops)}

if __name__ == "__main__":
    run_case.CASES = CASES
    sys.exit(run_case.main())
