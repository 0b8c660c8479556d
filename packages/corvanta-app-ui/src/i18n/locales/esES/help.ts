// The Spanish texts of the "help" namespace.
export default {
  "What's New in {{version}}": "Novedades de {{version}}",
};
