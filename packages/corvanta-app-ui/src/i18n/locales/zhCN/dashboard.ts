// The Simplified Chinese texts of the "dashboard" namespace.
export default {
  "Created": "创建",
  "Updated": "更新",
};
