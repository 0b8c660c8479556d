// The Turkish texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "{{count}} Sabitlendi",
};
