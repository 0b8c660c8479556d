// The French texts of the "common2" namespace.
export default {
  "Welcome to Corvanta": "Bienvenue dans <strong>Corvanta</strong>",
  "Please select your preferred language": "Veuillez choisir votre langue préférée",
  "Start using Corvanta": "Commencer à utiliser Corvanta",
};
