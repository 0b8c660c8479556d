// The Indonesian texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_other": "{{count}} Disematkan",
};
