// The Indonesian texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "{{count}} Disematkan",
};
