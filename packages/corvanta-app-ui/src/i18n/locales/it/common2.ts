// The Italian texts of the "common2" namespace.
export default {
  "Welcome to Corvanta": "Benvenuto in <strong>Corvanta</strong>",
  "Please select your preferred language": "Seleziona la lingua che preferisci",
  "Start using Corvanta": "Inizia a usare Corvanta",
};
