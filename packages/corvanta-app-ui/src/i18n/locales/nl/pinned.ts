// The Dutch texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_one": "{{count}} vastgezet",
  "{{count}} Pinned_other": "{{count}} vastgezet",
};
