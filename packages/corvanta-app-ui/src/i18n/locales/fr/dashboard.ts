// The French texts of the "dashboard" namespace.
export default {
  "Created": "Créé",
  "Updated": "Mis à jour",
};
