// The Indonesian texts of the "history" namespace.
export default {
  "Find in history": "Cari di riwayat",
  "Clear found results": "Hapus hasil pencarian",
  "Nothing found": "Tidak ditemukan",
  "found": "ditemukan",
  "No Clipboard History": "Tidak Ada Riwayat Papan Klip",
  "Scroll to Top": "Gulir ke Atas",
  "View pinned history": "Lihat riwayat yang disematkan",
  "Move Up": "Pindah ke Atas",
  "Move Down": "Pindah ke Bawah",
};
