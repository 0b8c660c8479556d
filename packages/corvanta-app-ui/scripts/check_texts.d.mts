// Types of the text check, for its tests.
export interface Literal { text: string; line: number }
export interface MissingKey { key: string; namespace: string; line: number }
export function englishKeys(folder?: string): Map<string, Set<string>>;
export function keyFields(sources: Map<string, string>): Map<string, Set<string>>;
export function checkSource(path: string, code: string, english: Map<string, Set<string>>, fields?: Map<string, Set<string>>): { literals: Literal[]; missing: MissingKey[] };
export function checkFolder(folder: string, waiting?: Record<string, string[]>, english?: Map<string, Set<string>>): { problems: string[]; found: number };
export function readWaiting(path?: string): Record<string, string[]>;
