// The Simplified Chinese texts of the "help" namespace.
export default {
  "What's New in {{version}}": "{{version}} 新功能",
};
