// The Simplified Chinese texts that exist; a missing text falls back to English.
import type { PartialTexts } from "../texts";

const texts: PartialTexts = {
  common: {
    "Corvanta Application Error": "Corvanta 应用程序错误",
    "We apologize but you found a bug. Please report this issue to us and try again": "很抱歉，您发现了一个错误。请向我们报告此问题，然后重试",
    "Report and Try Again": "报告并重试",
    "Restart": "重新启动",
    "if this error persists, try to restart the application or": "如果此错误仍然存在，请尝试重新启动应用程序，或",
    "contact us.": "联系我们。",
    "Thank you!": "谢谢！",
    "Thank you for reporting the error.": "感谢您报告此错误。",
    "Copy": "复制",
    "Paste": "粘贴",
    "Copied": "已复制",
    "Pasted": "已粘贴",
    "Paste in {{pastingCountDown}}...": "{{pastingCountDown}} 秒后粘贴...",
    "Add to clip or menu": "添加到剪辑或菜单",
    "Add to Clips or Menu": "添加到剪辑或菜单",
    "You can add the selected text to your clips or menu. Please select the option below.": "您可以将所选文本添加到剪辑或菜单中。请选择下面的选项。",
    "Add Clip": "添加剪辑",
    "Add Menu": "添加菜单",
    "Cancel": "取消",
    "Close": "关闭",
    "Drop Zone": "拖放区",
    "Drag & Drop Path": "拖放路径",
    "Add image": "添加图片",
    "We need to open a new window where you can drag & drop file, path or application.": "我们需要打开一个新窗口，您可以在其中拖放文件、路径或应用程序。",
    "Drop image file here, or use a separate window for drag and drop.": "将图片文件拖放到此处，或使用单独的窗口进行拖放。",
    "Open Window": "打开窗口",
    "Hotkey does not work": "快捷键无法使用",
    "Loading...": "正在加载...",
  },
  common2: {
    "Welcome to Corvanta": "欢迎使用 <strong>Corvanta</strong>",
    "Please select your preferred language": "请选择您的首选语言",
    "Start using Corvanta": "开始使用 Corvanta",
  },
  navbar: {
    "Clipboard History": "剪贴板历史记录",
    "Clips": "剪辑",
    "Paste Menu": "粘贴菜单",
    "Settings": "设置",
  },
  settings: {
    "Collections": "集合",
    "History Settings": "历史记录设置",
    "User Preferences": "用户偏好",
    "Backup and Restore": "备份与恢复",
    "Security": "安全",
  },
};

export default texts;
