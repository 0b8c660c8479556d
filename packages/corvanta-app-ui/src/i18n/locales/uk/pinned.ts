// The Ukrainian texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_one": "Закріплено: {{count}}",
  "{{count}} Pinned_few": "Закріплено: {{count}}",
  "{{count}} Pinned_many": "Закріплено: {{count}}",
  "{{count}} Pinned_other": "Закріплено: {{count}}",
  "Deselect pinned": "Зняти вибір із закріплених",
  "Drop to Pin": "Відпустіть, щоб закріпити",
  "Select pinned": "Вибрати закріплені",
  "UnPin All": "Відкріпити всі",
};
