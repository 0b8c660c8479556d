// The German texts of the "help" namespace.
export default {
  "What's New in {{version}}": "Neu in {{version}}",
};
