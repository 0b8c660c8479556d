// The Spanish texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "{{count}} fijados",
};
