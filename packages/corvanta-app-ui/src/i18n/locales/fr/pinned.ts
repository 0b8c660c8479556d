// The French texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_one": "{{count}} épinglés",
  "{{count}} Pinned_many": "{{count}} épinglés",
  "{{count}} Pinned_other": "{{count}} épinglés",
  "Deselect pinned": "Désélectionner les épinglés",
  "Drop to Pin": "Déposer pour épingler",
  "Select pinned": "Sélectionner les épinglés",
  "UnPin All": "Tout désépingler",
};
