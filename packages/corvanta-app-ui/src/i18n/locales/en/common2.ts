// The English texts of the "common2" namespace.
export default {
  "Welcome to Corvanta": "Welcome to <strong>Corvanta</strong>",
  "Please select your preferred language": "Please select your preferred language",
  "Start using Corvanta": "Start using Corvanta",
};
