// The Italian texts of the "help" namespace.
export default {
  "What's New in {{version}}": "Novità della {{version}}",
};
