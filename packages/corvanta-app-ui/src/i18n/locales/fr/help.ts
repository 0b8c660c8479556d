// The French texts of the "help" namespace.
export default {
  "What's New in {{version}}": "Nouveautés de la {{version}}",
};
