// The English texts of the "dashboard" namespace.
export default {
  "Created": "Created",
  "Updated": "Updated",
};
