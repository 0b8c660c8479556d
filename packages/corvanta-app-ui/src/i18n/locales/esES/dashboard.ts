// The Spanish texts of the "dashboard" namespace.
export default {
  "Created": "Creado",
  "Updated": "Actualizado",
};
