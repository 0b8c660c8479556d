// The Italian texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_one": "{{count}} fissati",
  "{{count}} Pinned_many": "{{count}} fissati",
  "{{count}} Pinned_other": "{{count}} fissati",
  "Deselect pinned": "Deseleziona fissati",
  "Drop to Pin": "Rilascia per fissare",
  "Select pinned": "Seleziona fissati",
  "UnPin All": "Sblocca tutti",
};
