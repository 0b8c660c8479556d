// The Russian texts of the "help" namespace.
export default {
  "What's New in {{version}}": "Что нового в {{version}}",
};
