// Every navigation in the program replaces the current entry.
type Navigate = (path: string, options: { replace: true }) => unknown;

let navigator: Navigate | null = null;

export function setNavigator(navigate: Navigate) {
  navigator = navigate;
}

export function navigateTo(path: string) {
  if (navigator) void navigator(path, { replace: true });
  else history.replaceState(null, "", path);
}

export function currentPath(): string {
  return location.pathname;
}
