// The Brazilian Portuguese texts of the "common2" namespace.
export default {
  "Welcome to Corvanta": "Bem-vindo ao <strong>Corvanta</strong>",
  "Please select your preferred language": "Selecione seu idioma preferido",
  "Start using Corvanta": "Começar a usar o Corvanta",
};
