// The Brazilian Portuguese texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_one": "{{count}} fixados",
  "{{count}} Pinned_many": "{{count}} fixados",
  "{{count}} Pinned_other": "{{count}} fixados",
  "Deselect pinned": "Desmarcar fixados",
  "Drop to Pin": "Solte para fixar",
  "Select pinned": "Selecionar fixados",
  "UnPin All": "Desafixar todos",
};
