// The Indonesian texts of the "dashboard" namespace.
export default {
  "Created": "Dibuat",
  "Updated": "Diperbarui",
};
