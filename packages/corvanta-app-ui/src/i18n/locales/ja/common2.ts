// The Japanese texts of the "common2" namespace.
export default {
  "Welcome to Corvanta": "<strong>Corvanta</strong> へようこそ",
  "Please select your preferred language": "使用する言語を選択してください",
  "Start using Corvanta": "Corvanta を使い始める",
};
