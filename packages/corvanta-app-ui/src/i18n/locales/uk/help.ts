// The Ukrainian texts of the "help" namespace.
export default {
  "What's New in {{version}}": "Що нового у {{version}}",
};
