"""Figures of the clips dashboard in the real main window (not a test): with a
collection of 5 tabs, 50 boards and 2,000 clips, the answer time of
`get_active_collection_with_clips`, the time from a page start to the painted
boards, from a star set in a clip's menu to the repainted boards (the change,
the fresh list and the paint), and the frame times while a clip is dragged
across a full board.

    python3 tests/e2e/clips_figures.py --exe build/<name>/src/main/corvanta --case clips_figures"""

import sys
import time

import clips_cases
import run_case
from figures import percentile

TABS, BOARDS_PER_TAB, CLIPS_PER_BOARD = 5, 10, 40

# Creates the tabs, their boards and the clips, 50 commands at a time.
CREATE = """
const [collectionId, tabs, boardsPerTab, clipsPerBoard, done] = arguments;
const post = (command, args) => window.__corvantaBridge.post(command, args).then((text) => JSON.parse(text).value);
const all = async (count, make) => {
  const ids = [];
  for (let start = 0; start < count; start += 50) {
    ids.push(...await Promise.all(Array.from({ length: Math.min(50, count - start) }, (_, at) => make(start + at))));
  }
  return ids;
};
(async () => {
  const tabIds = [];
  for (let t = 0; t < tabs; t++) {
    tabIds.push(await post('create_tab', { tab: { tabName: 'Big ' + (t + 1), tabColor: null, collectionId, tabOrderNumber: 100 + t } }));
  }
  const boards = await all(tabs * boardsPerTab, (at) => post('create_item', { item: { collectionId, name: 'Board ' + at, isBoard: true,
    tabId: tabIds[Math.floor(at / boardsPerTab)], parentId: null, orderNumber: at % boardsPerTab, showDescription: true, borderWidth: 0 } }));
  await all(boards.length * clipsPerBoard, (at) => {
    const board = Math.floor(at / clipsPerBoard);
    return post('create_item', { item: { collectionId, name: 'Clip ' + at, isClip: true, value: 'value of clip ' + at + '\\nsecond line',
      tabId: tabIds[Math.floor(board / boardsPerTab)], parentId: boards[board], orderNumber: at % clipsPerBoard, borderWidth: 2 } });
  });
  done(tabIds);
})();
"""

# One call of the list command through the bridge, in ms.
ANSWER = """
const done = arguments[0];
const begin = performance.now();
window.__corvantaBridge.post('get_active_collection_with_clips', {}).then(() => done(performance.now() - begin));
"""

# Waits for `count` cards; answers the page's time (ms since its start) at
# the first frame that shows them.
PAINTED = """
const [count, done] = arguments;
const poll = () => document.querySelectorAll('.clip_tour').length >= count ? requestAnimationFrame(() => done(performance.now())) : setTimeout(poll, 2);
poll();
"""

# Stars the first clip through its menu; answers the ms from the click to
# the first frame that shows the star (the change, the fresh list, the paint).
STAR = """
const done = arguments[0];
const card = document.querySelector('.clip_tour');
card.querySelector('[data-testid=clip-menu-button]').click();
const star = [...document.querySelectorAll('[data-testid=clip-menu] [role=menuitem]')].find((n) => n.innerText.trim() === 'Star');
const begin = performance.now();
star.click();
const poll = () => card.querySelector('[aria-label=starred]') ? requestAnimationFrame(() => done(performance.now() - begin)) : setTimeout(poll, 2);
poll();
"""

# Frame gaps recorded while the pointer drags; started and read separately.
RECORD = """
window.__gaps = [];
let last = performance.now();
const step = () => { const now = performance.now(); window.__gaps.push(now - last); last = now; if (window.__gaps) window.__frame = requestAnimationFrame(step); };
window.__frame = requestAnimationFrame(step);
"""
STOP = "cancelAnimationFrame(window.__frame); const gaps = window.__gaps.slice(1); window.__gaps = null; return gaps;"



def drag_across(session, source, steps=40):
    """Press on `source`, then move down the board in small steps, and release."""
    actions = [
        {"type": "pointerMove", "duration": 0, "origin": {clips_cases.ELEMENT: clips_cases.element(session, source)}, "x": 0, "y": 0},
        {"type": "pointerDown", "button": 0},
        {"type": "pointerMove", "duration": 100, "origin": "pointer", "x": 8, "y": 8},
    ]
    actions += [{"type": "pointerMove", "duration": 50, "origin": "pointer", "x": 0, "y": 12} for _ in range(steps)]
    actions += [{"type": "pointerUp", "button": 0}]
    session._request("POST", "/session/%s/actions" % session.id,
                     {"actions": [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": actions}]})
    session._request("DELETE", "/session/%s/actions" % session.id)


def reload(session):
    """Reloads the page and waits for the new document (its clock starts at
    its navigation, so a figure taken on it still counts from the start)."""
    session.script("window.__before = true; location.reload()")
    session.wait_for("return window.__before === undefined && window.__corvantaBridge !== undefined", 60)


def clips_figures(session, options):
    clips_cases.start(session)
    collection = run_case.post(session, "get_active_collection_with_clips")["value"]["collection"]["collectionId"]
    began = time.time()
    session.async_script(CREATE, collection, TABS, BOARDS_PER_TAB, CLIPS_PER_BOARD)
    print("made %d tabs, %d boards and %d clips in %.0f s" % (TABS, TABS * BOARDS_PER_TAB, TABS * BOARDS_PER_TAB * CLIPS_PER_BOARD, time.time() - began))
    answers = sorted(session.async_script(ANSWER) for _ in range(5))
    print("get_active_collection_with_clips answer: median %.0f ms (runs %s)" % (answers[2], ", ".join("%.0f" % t for t in answers)))

    # The first big tab is the one shown after the reload.
    reload(session)
    session.wait_for("return document.querySelectorAll('[data-testid=tab]').length > 5", 60)
    session.script("[...document.querySelectorAll('[data-testid=tab]')].find((n) => n.innerText === 'Big 1').click()")
    per_tab = BOARDS_PER_TAB * CLIPS_PER_BOARD
    session.async_script(PAINTED, per_tab)
    starts = []
    for _ in range(3):
        reload(session)
        starts.append(session.async_script(PAINTED, per_tab))
    print("page start to %d painted cards: median %.0f ms (runs %s)" % (per_tab, sorted(starts)[1], ", ".join("%.0f" % t for t in starts)))

    run_case.skip_tour_offers(session)
    print("star from the clip menu to the repainted board: %.0f ms" % session.async_script(STAR))

    session.script("document.querySelector('[data-testid=tabs-menu]').click()")
    clips_cases.menu_item(session, "tabs-context-menu", "Organize Layout")
    time.sleep(0.5)
    # Several drags: on a shared machine one drag's p95 (its 5 or 6 longest
    # frames) swings with the load.
    gaps, per_drag = [], []
    for clip in ("Clip 1", "Clip 2", "Clip 3"):
        session.script(RECORD)
        drag_across(session, clips_cases.mark_clip(session, clip))
        drag = session.script(STOP)
        gaps += drag
        per_drag.append(percentile(drag, 0.95))
        time.sleep(0.5)
    print("dragging a clip across a board of %d clips, %d drags: %d frames, p95 %.1f ms (per drag %s), longest %.1f ms"
          % (CLIPS_PER_BOARD, len(per_drag), len(gaps), percentile(gaps, 0.95), ", ".join("%.0f" % p for p in per_drag), max(gaps)))


CASES = {f.__name__: f for f in (clips_figures,)}


if __name__ == "__main__":
    run_case.CASES = CASES
    sys.exit(run_case.main())
