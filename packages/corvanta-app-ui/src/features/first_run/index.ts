// What other parts of the page use of this feature: the welcome dialog loads
// only for a fresh installation.
export const loadFirstRunDialog = () => import("./FirstRunDialog");
