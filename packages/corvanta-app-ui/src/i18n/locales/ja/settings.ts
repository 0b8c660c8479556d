// The Japanese texts of the "settings" namespace.
export default {
  "Collections": "コレクション",
  "History Settings": "履歴の設定",
  "User Preferences": "ユーザー設定",
  "Backup and Restore": "バックアップと復元",
  "Security": "セキュリティ",
};
