// The Russian texts of the "dashboard" namespace.
export default {
  "Created": "Создано",
  "Updated": "Обновлено",
};
