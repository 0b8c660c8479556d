// The Spanish texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_one": "{{count}} fijados",
  "{{count}} Pinned_many": "{{count}} fijados",
  "{{count}} Pinned_other": "{{count}} fijados",
};
