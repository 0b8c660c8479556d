// The Russian texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "Закреплено: {{count}}",
};
