// The Traditional Chinese texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "{{count}} 個釘選項目",
};
