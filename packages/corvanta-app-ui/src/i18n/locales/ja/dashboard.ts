// The Japanese texts of the "dashboard" namespace.
export default {
  "Created": "作成",
  "Updated": "更新",
};
