// The Brazilian Portuguese texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "{{count}} fixados",
};
