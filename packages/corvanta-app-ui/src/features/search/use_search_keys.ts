// The panel's keys, taken before the screens and the bar see them.
import { useEffect } from "react";
import { GROUPS, selectable, type Group, type SearchResults } from "./matching";
import { searchKey } from "./keys";
import { runResult } from "./running";
import { closeSearch, searchState, searchStore } from "./store";

// A clip's own menu opened from a result keeps its keys.
const menuOpen = () => document.querySelector("[role=menu]") !== null;

export function useSearchKeys(results: SearchResults) {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.isComposing || event.ctrlKey || event.metaKey || menuOpen()) return;
      const lengths = Object.fromEntries(GROUPS.map((group) => [group, selectable(results, group)])) as Record<Group, number>;
      const { group, selected } = searchState();
      const step = searchKey({ key: event.key, shift: event.shiftKey, alt: event.altKey }, { group, selected }, lengths);
      if (!step.handled) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      searchStore.setState(step.next);
      if (step.effect === "close") closeSearch();
      if (step.effect === "run" && step.next.selected !== null) runResult(results, step.next.group, step.next.selected);
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [results]);
}
