// Every navigation in the program replaces the current entry.
type Navigate = (path: string, options: { replace: true }) => unknown;

let navigator: Navigate | null = null;
// A path asked for before the router took over; the router starts from the
// address, and is told again once it is there.
let early: string | null = null;

export function setNavigator(navigate: Navigate) {
  navigator = navigate;
  if (early === null) return;
  const path = early;
  early = null;
  void navigate(path, { replace: true });
}

export function navigateTo(path: string) {
  if (navigator) void navigator(path, { replace: true });
  else {
    early = path;
    history.replaceState(null, "", path);
  }
}

export function currentPath(): string {
  return location.pathname;
}
