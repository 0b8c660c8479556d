// The Brazilian Portuguese texts of the "settings" namespace.
export default {
  "Collections": "Coleções",
  "History Settings": "Configurações do histórico",
  "User Preferences": "Preferências do usuário",
  "Backup and Restore": "Backup e restauração",
  "Security": "Segurança",
};
