// The Simplified Chinese texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "{{count}} 个固定项",
};
