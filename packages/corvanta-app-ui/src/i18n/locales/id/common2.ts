// The Indonesian texts of the "common2" namespace.
export default {
  "Welcome to Corvanta": "Selamat datang di <strong>Corvanta</strong>",
  "Please select your preferred language": "Silakan pilih bahasa pilihan Anda",
  "Start using Corvanta": "Mulai menggunakan Corvanta",
};
