// The Indonesian texts of the "settings" namespace.
export default {
  "Collections": "Koleksi",
  "History Settings": "Pengaturan Riwayat",
  "User Preferences": "Preferensi Pengguna",
  "Backup and Restore": "Cadangkan dan Pulihkan",
  "Security": "Keamanan",
};
