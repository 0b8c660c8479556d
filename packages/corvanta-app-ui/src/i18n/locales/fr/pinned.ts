// The French texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "{{count}} épinglés",
};
