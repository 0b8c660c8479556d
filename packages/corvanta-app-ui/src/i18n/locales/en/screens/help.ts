// The English texts of the "help" namespace.
export default {
  "What's New in {{version}}": "What's New in {{version}}",
};
