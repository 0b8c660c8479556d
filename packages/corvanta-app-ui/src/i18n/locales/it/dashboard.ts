// The Italian texts of the "dashboard" namespace.
export default {
  "Created": "Creato",
  "Updated": "Aggiornato",
};
