// The English texts of the "navbar" namespace.
export default {
  "Clipboard History": "Clipboard History",
  Clips: "Clips",
  "Paste Menu": "Paste Menu",
  Settings: "Settings",
};
