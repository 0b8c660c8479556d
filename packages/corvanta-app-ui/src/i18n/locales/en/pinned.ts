// The English texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "{{count}} Pinned",
  "Deselect pinned": "Deselect pinned",
  "Drop to Pin": "Drop to Pin",
  "Select pinned": "Select pinned",
  "UnPin All": "UnPin All",
};
