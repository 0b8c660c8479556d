// The Brazilian Portuguese texts of the "help" namespace.
export default {
  "What's New in {{version}}": "Novidades da {{version}}",
};
