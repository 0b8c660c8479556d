// The Japanese texts of the "pinned" namespace.
export default {
  "{{count}} Pinned": "ピン留め {{count}} 件",
};
