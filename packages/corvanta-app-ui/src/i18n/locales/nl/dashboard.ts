// The Dutch texts of the "dashboard" namespace.
export default {
  "Created": "Aangemaakt",
  "Updated": "Bijgewerkt",
};
