// Finds the links of a text the way the back end does: addresses that carry a
// scheme ("scheme://...") and e-mail addresses whose domain has a dot, in text
// order. Both sides check the same table of cases (tests/data/link_finder.tsv).

const ALPHA = /[A-Za-z]/;
const SCHEME = /[A-Za-z0-9+.-]/;
const LOCAL = /[A-Za-z0-9!#$%&'*+/=?^_`{|}~.-]/;
const DOMAIN = /[A-Za-z0-9.-]/;
const ENDS = /[\s\p{Cc}<>"`]/u;
const TRAILING = ".,:;?!'";
const OPEN = "([{";
const CLOSE = ")]}";

const isLocal = (c: string) => LOCAL.test(c) || c.charCodeAt(0) >= 0x80;
const isDomain = (c: string) => DOMAIN.test(c) || c.charCodeAt(0) >= 0x80;

function urlEnd(text: string, from: number): number {
  const depth = [0, 0, 0];
  let end = from;
  let offset = from;
  while (offset < text.length) {
    const c = String.fromCodePoint(text.codePointAt(offset)!);
    if (ENDS.test(c)) break;
    const open = OPEN.indexOf(c);
    const close = CLOSE.indexOf(c);
    if (close >= 0) {
      if (depth[close] === 0) break;
      depth[close]--;
    } else if (open >= 0) depth[open]++;
    offset += c.length;
    if (!TRAILING.includes(c) && open < 0) end = offset;
  }
  return end;
}

function schemeLinkAt(text: string, colon: number, floor: number): [number, number] | null {
  let begin = colon;
  while (begin > floor && SCHEME.test(text[begin - 1])) begin--;
  while (begin < colon && !ALPHA.test(text[begin])) begin++;
  if (begin === colon) return null;
  const end = urlEnd(text, colon + 3);
  return end === colon + 3 ? null : [begin, end];
}

function emailAt(text: string, at: number, floor: number): [number, number] | null {
  let begin = at;
  while (begin > floor && isLocal(text[begin - 1])) begin--;
  while (begin < at && text[begin] === ".") begin++;
  if (begin === at || text[at - 1] === ".") return null;
  let end = at + 1;
  while (end < text.length && isDomain(text[end])) end++;
  while (end > at + 1 && (text[end - 1] === "." || text[end - 1] === "-")) end--;
  const domain = text.slice(at + 1, end);
  if (!domain || domain[0] === "-" || domain[0] === "." || !domain.includes(".") || domain.includes("..")) return null;
  return [begin, end];
}

export function findLinks(text: string): string[] {
  const links: string[] = [];
  let floor = 0;
  for (let index = 0; index < text.length; index++) {
    if (index < floor) continue;
    let found: [number, number] | null = null;
    if (text[index] === ":" && text.startsWith("://", index)) found = schemeLinkAt(text, index, floor);
    else if (text[index] === "@") found = emailAt(text, index, floor);
    if (!found) continue;
    links.push(text.slice(found[0], found[1]));
    floor = found[1];
    index = found[1] - 1;
  }
  return links;
}

// A link field is valid when it holds exactly one link or e-mail address.
export function holdsOneLink(text: string): boolean {
  return findLinks(text).length === 1;
}

export function isEmailLink(text: string): boolean {
  const links = findLinks(text.trim());
  return links.length === 1 && !links[0].includes("://") && links[0].includes("@");
}
