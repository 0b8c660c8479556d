// Types of the side-effect check, for its tests.
export function runsOnLoad(path: string, code: string): boolean;
export function unnamedEffects(modules: { path: string; code: string }[], named: string[]): string[];
