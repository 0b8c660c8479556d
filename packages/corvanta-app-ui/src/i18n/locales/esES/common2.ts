// The Spanish texts of the "common2" namespace.
export default {
  "Welcome to Corvanta": "Bienvenido a <strong>Corvanta</strong>",
  "Please select your preferred language": "Selecciona tu idioma preferido",
  "Start using Corvanta": "Empezar a usar Corvanta",
};
