// The Ukrainian texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_one": "Закріплено: {{count}}",
  "{{count}} Pinned_few": "Закріплено: {{count}}",
  "{{count}} Pinned_many": "Закріплено: {{count}}",
  "{{count}} Pinned_other": "Закріплено: {{count}}",
};
