// The Simplified Chinese texts of the "common2" namespace.
export default {
  "Welcome to Corvanta": "欢迎使用 <strong>Corvanta</strong>",
  "Please select your preferred language": "请选择您的首选语言",
  "Start using Corvanta": "开始使用 Corvanta",
};
