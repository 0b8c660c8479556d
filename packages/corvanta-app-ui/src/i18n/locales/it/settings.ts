// The Italian texts of the "settings" namespace.
export default {
  "Collections": "Raccolte",
  "History Settings": "Impostazioni cronologia",
  "User Preferences": "Preferenze utente",
  "Backup and Restore": "Backup e ripristino",
  "Security": "Sicurezza",
};
