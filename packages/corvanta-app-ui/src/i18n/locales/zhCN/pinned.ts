// The Simplified Chinese texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_other": "{{count}} 个固定项",
};
