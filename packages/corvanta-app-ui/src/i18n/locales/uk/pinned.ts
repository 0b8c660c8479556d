// The Ukrainian texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "Закріплено: {{count}}",
};
