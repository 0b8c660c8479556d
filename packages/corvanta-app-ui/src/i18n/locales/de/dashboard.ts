// The German texts of the "dashboard" namespace.
export default {
  "Created": "Erstellt",
  "Updated": "Aktualisiert",
};
