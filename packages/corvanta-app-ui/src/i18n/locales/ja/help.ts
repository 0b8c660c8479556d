// The Japanese texts of the "help" namespace.
export default {
  "What's New in {{version}}": "{{version}} の新機能",
};
