// The German texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "{{count}} angeheftet",
};
