// The Russian texts of the "settings" namespace.
export default {
  "Collections": "Коллекции",
  "History Settings": "Настройки истории",
  "User Preferences": "Пользовательские настройки",
  "Backup and Restore": "Резервное копирование и восстановление",
  "Security": "Безопасность",
};
