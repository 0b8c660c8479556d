// Whether the page's window is on screen. A window kept closed at start (at
// login, or by the user's setting) loads its page at once but is hidden: its
// page answers the back end and keeps its data, and draws only once shown.

export const isPageHidden = () => document.visibilityState === "hidden";

// Resolves once the window is first on screen (at once when it already is).
export function whenShown(): Promise<void> {
  if (!isPageHidden()) return Promise.resolve();
  return new Promise((resolve) => {
    const changed = () => {
      if (isPageHidden()) return;
      document.removeEventListener("visibilitychange", changed);
      resolve();
    };
    document.addEventListener("visibilitychange", changed);
  });
}
