// The Dutch texts of the "settings" namespace.
export default {
  "Collections": "Collecties",
  "History Settings": "Geschiedenisinstellingen",
  "User Preferences": "Gebruikersvoorkeuren",
  "Backup and Restore": "Back-up en herstel",
  "Security": "Beveiliging",
};
