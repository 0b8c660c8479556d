// The English texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_one": "{{count}} Pinned",
  "{{count}} Pinned_other": "{{count}} Pinned",
  "Deselect pinned": "Deselect pinned",
  "Drop to Pin": "Drop to Pin",
  "Select pinned": "Select pinned",
  "UnPin All": "UnPin All",
};
