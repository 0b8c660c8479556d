// The English texts: the keys of every language and the fallback of all.
// The English text itself is the key; ":::" separates a parent from a child.
import type { Texts } from "../../texts";

const common = {
  "Corvanta Application Error": "Corvanta Application Error",
  "We apologize but you found a bug. Please report this issue to us and try again":
    "We apologize but you found a bug. Please report this issue to us and try again",
  "Report and Try Again": "Report and Try Again",
  Restart: "Restart",
  "if this error persists, try to restart the application or": "if this error persists, try to restart the application or",
  "contact us.": "contact us.",
  "Thank you!": "Thank you!",
  "Thank you for reporting the error.": "Thank you for reporting the error.",
  Copy: "Copy",
  Paste: "Paste",
  Copied: "Copied",
  Pasted: "Pasted",
  "Paste in {{pastingCountDown}}...": "Paste in {{pastingCountDown}}...",
  "Add to clip or menu": "Add to clip or menu",
  "Add to Clips or Menu": "Add to Clips or Menu",
  "You can add the selected text to your clips or menu. Please select the option below.":
    "You can add the selected text to your clips or menu. Please select the option below.",
  "Add Clip": "Add Clip",
  "Add Menu": "Add Menu",
  Cancel: "Cancel",
  Close: "Close",
  "Drop Zone": "Drop Zone",
  "Drag & Drop Path": "Drag & Drop Path",
  "Add image": "Add image",
  "We need to open a new window where you can drag & drop file, path or application.":
    "We need to open a new window where you can drag & drop file, path or application.",
  "Drop image file here, or use a separate window for drag and drop.":
    "Drop image file here, or use a separate window for drag and drop.",
  "Open Window": "Open Window",
  "Hotkey does not work": "Hotkey does not work",
  "Loading...": "Loading...",
};

const common2 = {
  "Welcome to Corvanta": "Welcome to <strong>Corvanta</strong>",
  "Please select your preferred language": "Please select your preferred language",
  "Start using Corvanta": "Start using Corvanta",
};

const navbar = {
  "Clipboard History": "Clipboard History",
  Clips: "Clips",
  "Paste Menu": "Paste Menu",
  Settings: "Settings",
};

const settings = {
  Collections: "Collections",
  "History Settings": "History Settings",
  "User Preferences": "User Preferences",
  "Backup and Restore": "Backup and Restore",
  Security: "Security",
};

export const english: Texts = {
  backuprestore: {},
  calendar: {},
  collections: {},
  common,
  common2,
  contextMenus: {},
  dashboard: {},
  help: {},
  history: {},
  menus: {},
  navbar,
  pinned: {},
  settings,
  settings2: {},
  specialCopyPaste: {},
  templates: { globalTemplatesTitle: "Global Templates" },
  tours: {},
  updater: {},
};
