// The text namespaces; every language file holds some of them.
export const NAMESPACES = [
  "backuprestore", "calendar", "collections", "common", "common2", "contextMenus", "dashboard", "help", "history",
  "menus", "navbar", "pinned", "settings", "settings2", "specialCopyPaste", "templates", "tours", "updater",
] as const;

export type Namespace = (typeof NAMESPACES)[number];

// A namespace's texts; "tours" and "help" hold nested records.
export type NamespaceTexts = { [key: string]: string | NamespaceTexts | NamespaceTexts[] };

export type Texts = Record<Namespace, NamespaceTexts>;

// A language file other than English: what exists of its texts.
export type PartialTexts = Partial<Texts>;

export const DEFAULT_NAMESPACE: Namespace = "common";
