// The Dutch texts of the "common2" namespace.
export default {
  "Welcome to Corvanta": "Welkom bij <strong>Corvanta</strong>",
  "Please select your preferred language": "Kies je voorkeurstaal",
  "Start using Corvanta": "Aan de slag met Corvanta",
};
