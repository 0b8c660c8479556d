// The Indonesian texts that exist; a missing text falls back to English.
import type { PartialTexts } from "../texts";

const texts: PartialTexts = {
  common: {
    "Corvanta Application Error": "Kesalahan Aplikasi Corvanta",
    "We apologize but you found a bug. Please report this issue to us and try again": "Mohon maaf, Anda menemukan bug. Silakan laporkan masalah ini kepada kami dan coba lagi",
    "Report and Try Again": "Laporkan dan Coba Lagi",
    "Restart": "Mulai Ulang",
    "if this error persists, try to restart the application or": "jika kesalahan ini terus terjadi, coba mulai ulang aplikasi atau",
    "contact us.": "hubungi kami.",
    "Thank you!": "Terima kasih!",
    "Thank you for reporting the error.": "Terima kasih telah melaporkan kesalahan ini.",
    "Copy": "Salin",
    "Paste": "Tempel",
    "Copied": "Disalin",
    "Pasted": "Ditempel",
    "Paste in {{pastingCountDown}}...": "Tempel dalam {{pastingCountDown}}...",
    "Add to clip or menu": "Tambahkan ke klip atau menu",
    "Add to Clips or Menu": "Tambahkan ke Klip atau Menu",
    "You can add the selected text to your clips or menu. Please select the option below.": "Anda dapat menambahkan teks yang dipilih ke klip atau menu Anda. Silakan pilih opsi di bawah ini.",
    "Add Clip": "Tambah Klip",
    "Add Menu": "Tambah Menu",
    "Cancel": "Batal",
    "Close": "Tutup",
    "Drop Zone": "Area Lepas",
    "Drag & Drop Path": "Seret & Lepas Jalur",
    "Add image": "Tambah gambar",
    "We need to open a new window where you can drag & drop file, path or application.": "Kami perlu membuka jendela baru tempat Anda dapat menyeret dan melepas file, jalur, atau aplikasi.",
    "Drop image file here, or use a separate window for drag and drop.": "Lepaskan file gambar di sini, atau gunakan jendela terpisah untuk seret dan lepas.",
    "Open Window": "Buka Jendela",
    "Hotkey does not work": "Tombol pintas tidak berfungsi",
    "Loading...": "Memuat...",
  },
  common2: {
    "Welcome to Corvanta": "Selamat datang di <strong>Corvanta</strong>",
    "Please select your preferred language": "Silakan pilih bahasa pilihan Anda",
    "Start using Corvanta": "Mulai menggunakan Corvanta",
  },
  navbar: {
    "Clipboard History": "Riwayat Papan Klip",
    "Clips": "Klip",
    "Paste Menu": "Menu Tempel",
    "Settings": "Pengaturan",
  },
  settings: {
    "Collections": "Koleksi",
    "History Settings": "Pengaturan Riwayat",
    "User Preferences": "Preferensi Pengguna",
    "Backup and Restore": "Cadangkan dan Pulihkan",
    "Security": "Keamanan",
  },
};

export default texts;
