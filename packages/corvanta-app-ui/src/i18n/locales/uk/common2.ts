// The Ukrainian texts of the "common2" namespace.
export default {
  "Welcome to Corvanta": "Ласкаво просимо до <strong>Corvanta</strong>",
  "Please select your preferred language": "Оберіть бажану мову",
  "Start using Corvanta": "Почати роботу з Corvanta",
};
