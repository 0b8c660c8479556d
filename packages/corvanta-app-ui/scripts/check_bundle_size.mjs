// Fails the build when a page's initial JavaScript, gzip-compressed, grows
// past its budget, so later screens load lazily. Initial means what a shown
// page loads before its first view: the page's scripts, the chunks they
// import, and the chunks its start awaits (the main page's view tree, its
// frame and first view, and the screens' English texts), each with the
// chunks it imports in turn.   node scripts/check_bundle_size.mjs [dist folder]
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

// The main page starts on the plain router; the page's dialogs, menus opened
// later and settings-only code load lazily.
const BUDGETS_KB = { "index.html": 180, "quickpaste-index.html": 130 };
const dist = process.argv[2] ?? join(import.meta.dirname, "../dist-ui");

const IMPORTED = /(?:from|import)\s*["'`]\.\/([\w.-]+\.js)["'`]/g;
// Chunks that the start of the main and history pages awaits.
const AWAITED = /import\(`\.\/((?:main_view|Frame|HistoryAndClipsView)-[\w-]+\.js)`\)/g;
// The screens' English texts: the main page's start awaits them, the
// quick-paste page loads them only when a view needs them.
const MAIN_PAGE_TEXTS = /import\(`\.\/(screens-[\w-]+\.js)`\)/g;

export function initialScripts(html, read, awaitsTexts = false) {
  const found = [...html.matchAll(/<script[^>]+src="\/?([^"]+\.js)"/g)].map((match) => match[1]);
  const files = new Set(found);
  for (const file of files) {
    const code = read(file);
    const next = [...code.matchAll(IMPORTED), ...code.matchAll(AWAITED), ...(awaitsTexts ? code.matchAll(MAIN_PAGE_TEXTS) : [])];
    next.forEach((match) => files.add(`assets/${match[1]}`));
  }
  return [...files];
}

// Run as a script (the build), not when imported.
const checked = import.meta.url === pathToFileURL(process.argv[1] ?? "").href ? Object.entries(BUDGETS_KB) : [];
let failed = false;
for (const [page, budget] of checked) {
  const read = (file) => readFileSync(join(dist, file));
  const scripts = initialScripts(read(page).toString(), (file) => read(file).toString(), page === "index.html");
  const bytes = scripts.reduce((sum, file) => sum + gzipSync(read(file)).length, 0);
  const kb = bytes / 1024;
  console.log(`${page}: ${kb.toFixed(1)} KB initial JavaScript (gzip), budget ${budget} KB`);
  if (kb > budget) failed = true;
}
if (failed) {
  console.error("A page's initial JavaScript is over its budget: load the new screen lazily.");
  process.exit(1);
}
