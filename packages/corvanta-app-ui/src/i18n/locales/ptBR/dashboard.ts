// The Brazilian Portuguese texts of the "dashboard" namespace.
export default {
  "Created": "Criado",
  "Updated": "Atualizado",
};
