"""Figures of the global search in the real main window (not a test): with
2,000 clips on 100 boards and 5,000 menu entries, the time from a keystroke
to its frame, and from the settled term (300 ms after the last keystroke) to
the painted results, for each prefix of a typed term.

    python3 tests/e2e/search_figures.py --exe build/<name>/src/main/corvanta --case search_figures"""

import sys

import clips_cases
import run_case

# Creates boards, clips and a menu of nested submenus, 50 commands at a time.
CREATE = """
const [collectionId, tabId, done] = arguments;
const post = (item) => window.__corvantaBridge.post('create_item', { item: { collectionId, ...item } }).then((text) => JSON.parse(text).value);
const words = ['alpha', 'bravo', 'charlie', 'delta', 'echo', 'foxtrot', 'golf', 'hotel', 'india', 'juliet'];
const text = (seed, count) => Array.from({ length: count }, (_, at) => words[(seed * 7 + at * 3) % words.length]).join(' ');
const batches = async (count, make) => {
  const ids = [];
  for (let start = 0; start < count; start += 50) {
    const part = await Promise.all(Array.from({ length: Math.min(50, count - start) }, (_, at) => make(start + at, ids)));
    ids.push(...part);
  }
  return ids;
};
(async () => {
  const boards = await batches(100, (at) => post({ name: 'Board ' + text(at, 2), isBoard: true, tabId, parentId: null, orderNumber: at + 10 }));
  await batches(2000, (at) => post({ name: 'Clip ' + at + ' ' + text(at, 3), isClip: true, value: text(at + 1, 40), tabId,
    parentId: boards[at % 100], orderNumber: at }));
  // The first 500 entries are submenus; entry n sits in submenu floor(n / 10) - 1.
  const menu = [];
  for (let level = 0; level * 500 < 5000; level++) {
    const ids = await batches(Math.min(500, 5000 - level * 500), (offset) => {
      const at = level * 500 + offset;
      return post({ name: 'Entry ' + at + ' ' + text(at, 2), isMenu: true, isActive: true, isFolder: at < 500,
        parentId: at < 10 ? null : menu[Math.floor(at / 10) - 1], tabId: null, orderNumber: at % 10, value: at < 500 ? '' : text(at + 3, 20), isText: true });
    });
    menu.push(...ids);
  }
  done([boards.length, menu.length]);
})();
"""

# Types one more character; answers [keystroke to frame, settled term to
# painted results] in ms, the second taken when the panel has been quiet
# for 400 ms after the settle.
KEYSTROKE = """
const [text, done] = arguments;
const field = document.getElementById('global-search');
const panel = document.querySelector('[data-testid=global-search-panel]');
let lastChange = 0;
const observer = new MutationObserver(() => { lastChange = performance.now(); });
observer.observe(panel, { childList: true, subtree: true, characterData: true });
const begin = performance.now();
Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, text);
field.dispatchEvent(new Event('input', { bubbles: true }));
requestAnimationFrame(() => {
  const frame = performance.now() - begin;
  const settled = begin + 300;
  const check = () => {
    const now = performance.now();
    if (now - Math.max(lastChange, settled) < 400) return setTimeout(check, 20);
    observer.disconnect();
    done([frame, Math.max(0, lastChange - settled)]);
  };
  setTimeout(check, 320);
});
"""

TERM = "entry 4711"


def search_figures(session, options):
    clips_cases.start(session)
    data = run_case.post(session, "get_active_collection_with_clips")["value"]
    tab = sorted(data["tabs"], key=lambda tab: tab["tabOrderNumber"])[0]
    made = session.async_script(CREATE, data["collection"]["collectionId"], tab["tabId"])
    print("made %d boards and %d menu entries (and 2,000 clips)" % tuple(made))
    session.script("document.getElementById('global-search').focus()")
    session.wait_for("return document.querySelector('[data-testid=global-search-panel]') !== null")
    rows = []
    for length in range(1, len(TERM) + 1):
        frame, results = session.async_script(KEYSTROKE, TERM[:length])
        tabs = session.script("return [...document.querySelectorAll('[data-testid=global-search-panel] [role=tab]')].map((n) => n.innerText.replace(/\\s+/g, ' ').trim()).join(', ')")
        rows.append((TERM[:length], frame, results, tabs))
    for term, frame, results, tabs in rows:
        print("%-12r keystroke to frame %6.1f ms, settled to results %7.1f ms  (%s)" % (term, frame, results, tabs))


CASES = {f.__name__: f for f in (search_figures,)}


if __name__ == "__main__":
    run_case.CASES = CASES
    sys.exit(run_case.main())
