// The Traditional Chinese texts of the "common2" namespace.
export default {
  "Welcome to Corvanta": "歡迎使用 <strong>Corvanta</strong>",
  "Please select your preferred language": "請選擇您偏好的語言",
  "Start using Corvanta": "開始使用 Corvanta",
};
