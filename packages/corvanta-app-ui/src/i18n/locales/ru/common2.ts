// The Russian texts of the "common2" namespace.
export default {
  "Welcome to Corvanta": "Добро пожаловать в <strong>Corvanta</strong>",
  "Please select your preferred language": "Выберите предпочитаемый язык",
  "Start using Corvanta": "Начать работу с Corvanta",
};
