// The Russian texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_one": "Закреплено: {{count}}",
  "{{count}} Pinned_few": "Закреплено: {{count}}",
  "{{count}} Pinned_many": "Закреплено: {{count}}",
  "{{count}} Pinned_other": "Закреплено: {{count}}",
  "Deselect pinned": "Снять выбор с закреплённых",
  "Drop to Pin": "Отпустите, чтобы закрепить",
  "Select pinned": "Выбрать закреплённые",
  "UnPin All": "Открепить все",
};
