// The French texts of the "settings" namespace.
export default {
  "Collections": "Collections",
  "History Settings": "Paramètres de l'historique",
  "User Preferences": "Préférences utilisateur",
  "Backup and Restore": "Sauvegarde et restauration",
  "Security": "Sécurité",
};
