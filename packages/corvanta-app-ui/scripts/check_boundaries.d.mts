// Types of the boundary check, for its tests.
export interface Import { from: string; to: string }
export function importedNames(path: string, code: string): string[];
export function importsOf(src: string): Import[];
export function breach(entry: Import): string | undefined;
export function figures(imports: Import[]): { cross: number; crossTests: number; mutual: string[] };
export function checkImports(imports: Import[]): string[];
