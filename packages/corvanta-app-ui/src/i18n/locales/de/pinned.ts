// The German texts of the "pinned" namespace.
export default {
  "Deselect pinned": "Angeheftete abwählen",
  "Drop to Pin": "Zum Anheften ablegen",
  "Select pinned": "Angeheftete auswählen",
  "UnPin All": "Alle lösen",
  "{{count}} Pinned_one": "{{count}} angeheftet",
  "{{count}} Pinned_other": "{{count}} angeheftet",
};
