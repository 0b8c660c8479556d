// The Traditional Chinese texts of the "settings" namespace.
export default {
  "Collections": "集合",
  "History Settings": "歷史記錄設定",
  "User Preferences": "使用者偏好設定",
  "Backup and Restore": "備份與還原",
  "Security": "安全性",
};
