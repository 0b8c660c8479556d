// The Traditional Chinese texts of the "dashboard" namespace.
export default {
  "Created": "建立",
  "Updated": "更新",
};
