// The Turkish texts of the "common2" namespace.
export default {
  "Welcome to Corvanta": "<strong>Corvanta</strong>'ya hoş geldiniz",
  "Please select your preferred language": "Lütfen tercih ettiğiniz dili seçin",
  "Start using Corvanta": "Corvanta'yı kullanmaya başla",
};
