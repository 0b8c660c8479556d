// The Ukrainian texts of the "settings" namespace.
export default {
  "Collections": "Колекції",
  "History Settings": "Налаштування історії",
  "User Preferences": "Налаштування користувача",
  "Backup and Restore": "Резервне копіювання та відновлення",
  "Security": "Безпека",
};
