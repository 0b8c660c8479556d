// The Turkish texts of the "settings" namespace.
export default {
  "Collections": "Koleksiyonlar",
  "History Settings": "Geçmiş Ayarları",
  "User Preferences": "Kullanıcı Tercihleri",
  "Backup and Restore": "Yedekleme ve Geri Yükleme",
  "Security": "Güvenlik",
};
