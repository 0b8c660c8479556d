// The Indonesian texts of the "help" namespace.
export default {
  "What's New in {{version}}": "Yang baru di {{version}}",
};
