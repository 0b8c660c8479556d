import { useEffect, type ReactNode } from "react";
import { isDarkTheme, themeStore, useTheme } from "../state/theme_store";

const DARK_QUERY = "(prefers-color-scheme: dark)";

// Sets "light" or "dark" on the document element, following the system
// while the choice is "system".
export function ThemeProvider({ children }: { children: ReactNode }) {
  const mode = useTheme((state) => state.mode);
  const systemTheme = useTheme((state) => state.systemTheme);

  useEffect(() => {
    const query = window.matchMedia?.(DARK_QUERY);
    if (!query) return;
    const follow = () => themeStore.getState().setSystemTheme(query.matches ? "dark" : "light");
    follow();
    query.addEventListener("change", follow);
    return () => query.removeEventListener("change", follow);
  }, []);

  useEffect(() => {
    const dark = isDarkTheme({ mode, systemTheme });
    document.documentElement.classList.toggle("dark", dark);
    document.documentElement.classList.toggle("light", !dark);
  }, [mode, systemTheme]);

  return children;
}
