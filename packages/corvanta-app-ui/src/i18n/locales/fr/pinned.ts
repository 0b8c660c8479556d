// The French texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_one": "{{count}} épinglés",
  "{{count}} Pinned_many": "{{count}} épinglés",
  "{{count}} Pinned_other": "{{count}} épinglés",
};
