"""Figures of the editors in the real main window (not a test):
the open time of a clip editor on a 50 KB code clip, and the first render
and scroll frames of a paste menu of 5,000 entries.

    python3 tests/e2e/editor_figures.py --exe build/<name>/src/main/corvanta --case editor_figures"""

import sys

import run_case
from editor_cases import DEMO_CLIP, go, start
from figures import percentile

# Creates `count` menu entries through the page's bridge.
CREATE = """
const [collectionId, count, done] = arguments;
(async () => {
  for (let i = 0; i < count; i++) {
    await window.__corvantaBridge.post('create_item', { item: { name: 'Entry ' + i, isMenu: true, isActive: true, parentId: null,
      collectionId, orderNumber: i + 10, isClip: false, value: 'value ' + i, isFolder: false, isSeparator: false, isDisabled: false, isText: true } });
  }
  done(count);
})();
"""

# Navigates, then waits until `selector` shows; answers the milliseconds.
TIMED_OPEN = """
const [path, selector, done] = arguments;
const begin = performance.now();
history.pushState(null, '', path);
dispatchEvent(new PopStateEvent('popstate'));
const poll = () => document.querySelector(selector) ? requestAnimationFrame(() => done(performance.now() - begin)) : setTimeout(poll, 2);
poll();
"""

# Scrolls the tree a screen at a time; answers the frame gaps in ms.
SCROLL = """
const done = arguments[0];
const tree = document.querySelector('[data-testid=menu-tree]');
const gaps = [];
let last = performance.now();
let steps = 0;
const step = () => {
  const now = performance.now();
  gaps.push(now - last);
  last = now;
  tree.scrollTop += tree.clientHeight;
  if (++steps < 150) requestAnimationFrame(step); else done(gaps.slice(1));
};
requestAnimationFrame(step);
"""



def editor_figures(session, options):
    start(session)
    code = "\n".join("function f%d(a, b) { return a * b + %d; } // line of a large clip" % (i, i) for i in range(820))
    run_case.post(session, "update_item_by_id", {"updatedItem": {"itemId": DEMO_CLIP, "value": code[:50 * 1024], "isCode": True,
                                                                 "isText": False, "detectedLanguage": "javascript"}})
    go(session, "/history")
    opens = []
    for _ in range(5):
        opens.append(session.async_script(TIMED_OPEN, "/clip-edit/" + DEMO_CLIP, "[data-testid=value-code] .cm-content"))
        go(session, "/history")
    print("clip editor open, 50 KB code clip: median %.0f ms (runs %s)" % (sorted(opens)[2], ", ".join("%.0f" % t for t in opens)))

    collection = run_case.post(session, "get_active_collection_with_menu_items")["value"]["collection"]["collectionId"]
    session.async_script(CREATE, collection, 5000)
    first = session.async_script(TIMED_OPEN, "/menu", "div[role=treeitem]")
    session.wait_for("return document.querySelectorAll('div[role=treeitem]').length > 10", 60)
    gaps = session.async_script(SCROLL)
    print("menu of 5,000 entries: first rows %.0f ms; scroll frames p95 %.1f ms, longest %.1f ms"
          % (first, percentile(gaps, 0.95), max(gaps)))


if __name__ == "__main__":
    run_case.CASES = {"editor_figures": editor_figures}
    sys.exit(run_case.main())
