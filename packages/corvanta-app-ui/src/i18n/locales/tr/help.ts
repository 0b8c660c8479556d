// The Turkish texts of the "help" namespace.
export default {
  "What's New in {{version}}": "{{version}} sürümündeki yenilikler",
};
