// The Turkish texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_one": "{{count}} Sabitlendi",
  "{{count}} Pinned_other": "{{count}} Sabitlendi",
  "Deselect pinned": "Sabitlenenlerin seçimini kaldır",
  "Drop to Pin": "Sabitlemek için bırakın",
  "Select pinned": "Sabitlenenleri seç",
  "UnPin All": "Tümünün sabitlemesini kaldır",
};
