// The English texts of the "settings" namespace.
export default {
  Collections: "Collections",
  "History Settings": "History Settings",
  "User Preferences": "User Preferences",
  "Backup and Restore": "Backup and Restore",
  Security: "Security",
};
