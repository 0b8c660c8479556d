// The Spanish texts of the "settings" namespace.
export default {
  "Collections": "Colecciones",
  "History Settings": "Ajustes del historial",
  "User Preferences": "Preferencias de usuario",
  "Backup and Restore": "Copia de seguridad y restauración",
  "Security": "Seguridad",
};
