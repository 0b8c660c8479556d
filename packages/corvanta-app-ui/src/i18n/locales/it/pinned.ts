// The Italian texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "{{count}} fissati",
};
