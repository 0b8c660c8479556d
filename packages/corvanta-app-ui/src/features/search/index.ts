// What other features use of this one; they import it from here only.
// The search field and panel load when the bar first shows or opens them.
export const loadSearchField = () => import("./GlobalSearchField");
export const loadSearchStore = () => import("./store");
