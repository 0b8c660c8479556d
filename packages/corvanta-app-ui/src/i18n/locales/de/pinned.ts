// The German texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "{{count}} angeheftet",
  "Deselect pinned": "Angeheftete abwählen",
  "Drop to Pin": "Zum Anheften ablegen",
  "Select pinned": "Angeheftete auswählen",
  "UnPin All": "Alle lösen",
};
