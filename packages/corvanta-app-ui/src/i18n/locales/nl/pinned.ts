// The Dutch texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "{{count}} vastgezet",
};
