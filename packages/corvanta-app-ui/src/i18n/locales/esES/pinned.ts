// The Spanish texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_one": "{{count}} fijados",
  "{{count}} Pinned_many": "{{count}} fijados",
  "{{count}} Pinned_other": "{{count}} fijados",
  "Deselect pinned": "Deseleccionar fijados",
  "Drop to Pin": "Soltar para fijar",
  "Select pinned": "Seleccionar fijados",
  "UnPin All": "Desfijar todo",
};
