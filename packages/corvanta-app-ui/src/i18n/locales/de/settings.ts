// The German texts of the "settings" namespace.
export default {
  "Collections": "Sammlungen",
  "History Settings": "Verlaufseinstellungen",
  "User Preferences": "Benutzereinstellungen",
  "Backup and Restore": "Sichern und Wiederherstellen",
  "Security": "Sicherheit",
};
