// The Turkish texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_one": "{{count}} Sabitlendi",
  "{{count}} Pinned_other": "{{count}} Sabitlendi",
};
