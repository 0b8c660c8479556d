// The Simplified Chinese texts of the "settings" namespace.
export default {
  "Collections": "集合",
  "History Settings": "历史记录设置",
  "User Preferences": "用户偏好",
  "Backup and Restore": "备份与恢复",
  "Security": "安全",
};
