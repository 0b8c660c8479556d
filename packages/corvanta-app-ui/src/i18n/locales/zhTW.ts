// The Traditional Chinese texts that exist; a missing text falls back to English.
import type { PartialTexts } from "../texts";

const texts: PartialTexts = {
  common: {
    "Corvanta Application Error": "Corvanta 應用程式錯誤",
    "We apologize but you found a bug. Please report this issue to us and try again": "很抱歉，您發現了一個錯誤。請向我們回報此問題，然後再試一次",
    "Report and Try Again": "回報並重試",
    "Restart": "重新啟動",
    "if this error persists, try to restart the application or": "如果此錯誤持續發生，請嘗試重新啟動應用程式，或",
    "contact us.": "聯絡我們。",
    "Thank you!": "謝謝！",
    "Thank you for reporting the error.": "感謝您回報此錯誤。",
    "Copy": "複製",
    "Paste": "貼上",
    "Copied": "已複製",
    "Pasted": "已貼上",
    "Paste in {{pastingCountDown}}...": "{{pastingCountDown}} 秒後貼上...",
    "Add to clip or menu": "新增至剪輯或選單",
    "Add to Clips or Menu": "新增至剪輯或選單",
    "You can add the selected text to your clips or menu. Please select the option below.": "您可以將選取的文字新增至剪輯或選單。請選擇下方的選項。",
    "Add Clip": "新增剪輯",
    "Add Menu": "新增選單",
    "Cancel": "取消",
    "Close": "關閉",
    "Drop Zone": "拖放區",
    "Drag & Drop Path": "拖放路徑",
    "Add image": "新增圖片",
    "We need to open a new window where you can drag & drop file, path or application.": "我們需要開啟一個新視窗，讓您可以在其中拖放檔案、路徑或應用程式。",
    "Drop image file here, or use a separate window for drag and drop.": "將圖片檔案拖放到這裡，或使用獨立視窗進行拖放。",
    "Open Window": "開啟視窗",
    "Hotkey does not work": "快速鍵無法使用",
    "Loading...": "載入中...",
  },
  common2: {
    "Welcome to Corvanta": "歡迎使用 <strong>Corvanta</strong>",
    "Please select your preferred language": "請選擇您偏好的語言",
    "Start using Corvanta": "開始使用 Corvanta",
  },
  navbar: {
    "Clipboard History": "剪貼簿歷史記錄",
    "Clips": "剪輯",
    "Paste Menu": "貼上選單",
    "Settings": "設定",
  },
  settings: {
    "Collections": "集合",
    "History Settings": "歷史記錄設定",
    "User Preferences": "使用者偏好設定",
    "Backup and Restore": "備份與還原",
    "Security": "安全性",
  },
};

export default texts;
