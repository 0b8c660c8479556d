// The settings search: an index of every card in the interface language and
// in English, and a ranked search over it.
import { cardId, ENABLING_CARD, SETTINGS_INDEX, type IndexCard, type IndexScreen, type NeedKey, type TextRef } from "./settings_index";
import { allAtWordStart, containsAll, normalize, shortenAt, tokens } from "./text_match";

// Answers a text of one language, or undefined when that language lacks it.
export type Lookup = (language: string, ref: TextRef) => string | undefined;

export interface SearchResult {
  id: string;
  title: string;
  hint: string | null;
  // The title of the card to turn on first, when a needed setting is off.
  turnOnFirst: string | null;
  targets: string[];
  rank: number;
}

export interface SearchGroup {
  path: string;
  title: string;
  results: SearchResult[];
}

interface Entry {
  card: IndexCard;
  id: string;
  titles: string[];
  normalizedTitles: string[];
  englishTitle: string;
  texts: string[];
  parentTitle: string | null;
  topic: string;
  all: string;
}

type Needs = Partial<Record<NeedKey, boolean>>;

function searchLanguages(language: string | undefined): string[] {
  return [...new Set([language || "en", "en"])];
}

function textsOf(ref: TextRef, languages: string[], lookup: Lookup): string[] {
  return [...new Set(languages.map((language) => lookup(language, ref) ?? lookup("en", ref) ?? ref[1]))];
}

function buildEntries(screen: IndexScreen, languages: string[], lookup: Lookup, os: string): Entry[] {
  const screenTitles = textsOf(screen.title, languages, lookup);
  const visible = screen.cards.filter((card) => !card.system || card.system === os);
  return visible.map((card) => {
    const titles = textsOf(card.title, languages, lookup);
    const parent = card.card ? screen.cards.find((other) => cardId(other) === card.card) : undefined;
    const parentTitles = parent ? textsOf(parent.title, languages, lookup) : [];
    const texts = (card.texts ?? []).flatMap((ref) => textsOf(ref, languages, lookup));
    const topic = normalize([...titles, ...parentTitles, card.words ?? ""].join("\n"));
    return {
      card, id: cardId(card), titles, normalizedTitles: titles.map(normalize),
      englishTitle: lookup("en", card.title) ?? card.title[1], texts, parentTitle: parentTitles[0] ?? null,
      topic, all: normalize([topic, ...texts, ...screenTitles].join("\n")),
    };
  });
}

function rankOf(entry: Entry, query: string, parts: string[]): number {
  if (parts.length === 0) return 0;
  if (entry.normalizedTitles.some((title) => title.startsWith(query))) return 0;
  if (entry.normalizedTitles.some((title) => allAtWordStart(title, parts))) return 1;
  if (entry.normalizedTitles.some((title) => containsAll(title, parts))) return 2;
  return containsAll(entry.topic, parts) ? 3 : 4;
}

function hintOf(entry: Entry, parts: string[]): string | null {
  if (parts.length === 0 || containsAll(normalize(entry.titles[0]), parts)) return entry.parentTitle;
  if (containsAll(normalize(entry.englishTitle), parts)) return entry.englishTitle;
  const text = entry.texts.find((candidate) => containsAll(normalize(candidate), parts));
  return text ? shortenAt(text, parts[0]) : entry.parentTitle;
}

function resultOf(entry: Entry, query: string, parts: string[], needs: Needs, enabling: (key: NeedKey) => string): SearchResult {
  const off = (entry.card.needs ?? []).find((key) => needs[key] === false);
  const targets = off ? [ENABLING_CARD[off][1]] : [entry.id, ...(entry.card.card ? [entry.card.card] : [])];
  return {
    id: entry.id, title: entry.titles[0], hint: hintOf(entry, parts), turnOnFirst: off ? enabling(off) : null,
    targets, rank: rankOf(entry, query, parts),
  };
}

export function buildSettingsSearch(os: string, language: string | undefined, lookup: Lookup) {
  const languages = searchLanguages(language);
  const screens = SETTINGS_INDEX.map((screen) => ({
    path: screen.path, title: textsOf(screen.title, languages, lookup)[0], entries: buildEntries(screen, languages, lookup, os),
  }));
  const enabling = (key: NeedKey) => textsOf(ENABLING_CARD[key], languages, lookup)[0];
  return function search(query: string, needs: Needs): SearchGroup[] {
    const q = normalize(query.trim());
    const parts = tokens(query);
    const groups = screens.map((screen) => {
      const kept = screen.entries.filter((entry) => containsAll(entry.all, parts));
      const results = kept.map((entry) => resultOf(entry, q, parts, needs, enabling));
      // A stable sort keeps index order among equal ranks.
      return { path: screen.path, title: screen.title, results: results.toSorted((a, b) => a.rank - b.rank) };
    });
    const best = (group: SearchGroup) => group.results[0]?.rank ?? 9;
    return groups.filter((group) => group.results.length > 0).toSorted((a, b) => best(a) - best(b));
  };
}
