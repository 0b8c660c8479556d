// The English texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "{{count}} Pinned",
};
