// The Japanese texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_other": "ピン留め {{count}} 件",
};
