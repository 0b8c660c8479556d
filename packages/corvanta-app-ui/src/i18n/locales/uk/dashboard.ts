// The Ukrainian texts of the "dashboard" namespace.
export default {
  "Created": "Створено",
  "Updated": "Оновлено",
};
