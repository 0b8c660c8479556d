// The Dutch texts of the "help" namespace.
export default {
  "What's New in {{version}}": "Nieuw in {{version}}",
};
