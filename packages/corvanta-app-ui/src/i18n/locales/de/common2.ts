// The German texts of the "common2" namespace.
export default {
  "Welcome to Corvanta": "Willkommen bei <strong>Corvanta</strong>",
  "Please select your preferred language": "Bitte wählen Sie Ihre bevorzugte Sprache",
  "Start using Corvanta": "Mit Corvanta starten",
};
