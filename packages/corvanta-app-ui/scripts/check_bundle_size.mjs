// Fails the build when a page's initial JavaScript, gzip-compressed, grows
// past its budget, so later screens load lazily. Initial means the page's
// scripts plus the chunks its start awaits (the frame and the first view,
// with their dependencies).   node scripts/check_bundle_size.mjs [dist folder]
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

// The main page starts on the plain router; the page's dialogs, menus opened
// later and settings-only code load lazily.
const BUDGETS_KB = { "index.html": 175, "quickpaste-index.html": 125 };
const dist = process.argv[2] ?? join(import.meta.dirname, "../dist-ui");

// Chunks that the start of the main and history pages awaits.
const STARTED = /import\(`\.\/((?:Frame|HistoryAndClipsView)-[\w-]+\.js)`\),__vite__mapDeps\(\[([\d,]*)\]\)/g;

// The screens' English texts: the main page's start awaits them, the
// quick-paste page loads them only when a view needs them.
const MAIN_PAGE_TEXTS = /import\(`\.\/(screens-[\w-]+\.js)`\)/g;

function startedChunks(code) {
  const table = /m\.f=(\[[^\]]*\])/.exec(code);
  if (!table) return [];
  const deps = JSON.parse(table[1]);
  return [...code.matchAll(STARTED)].flatMap((match) => [`assets/${match[1]}`, ...match[2].split(",").filter(Boolean).map((at) => deps[Number(at)])]);
}

export function initialScripts(html, read, awaitsTexts = false) {
  const found = [...html.matchAll(/<script[^>]+src="([^"]+\.js)"|<link[^>]+rel="modulepreload"[^>]+href="([^"]+\.js)"/g)];
  const files = new Set(found.map((match) => (match[1] ?? match[2]).replace(/^\//, "")));
  for (const file of [...files]) {
    const code = read(file);
    startedChunks(code).forEach((chunk) => files.add(chunk));
    if (awaitsTexts) [...code.matchAll(MAIN_PAGE_TEXTS)].forEach((match) => files.add(`assets/${match[1]}`));
  }
  return [...files].filter((file) => file.endsWith(".js"));
}

let failed = false;
for (const [page, budget] of Object.entries(BUDGETS_KB)) {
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
