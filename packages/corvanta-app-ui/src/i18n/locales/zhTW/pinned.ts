// The Traditional Chinese texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_other": "{{count}} 個釘選項目",
};
