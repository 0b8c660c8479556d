// The Simplified Chinese texts of the "history" namespace.
export default {
  "Find in history": "在历史中查找",
  "Clear found results": "清除查找结果",
  "Nothing found": "未找到",
  "found": "个结果",
  "No Clipboard History": "没有剪贴板历史",
  "Scroll to Top": "回到顶部",
  "View pinned history": "查看固定的历史",
  "Move Up": "上移",
  "Move Down": "下移",
};
