// The Traditional Chinese texts of the "history" namespace.
export default {
  "Find in history": "在歷史中尋找",
  "Clear found results": "清除尋找結果",
  "Nothing found": "找不到",
  "found": "筆結果",
  "No Clipboard History": "沒有剪貼簿歷史",
  "Scroll to Top": "回到頂端",
  "View pinned history": "檢視釘選的歷史",
  "Move Up": "上移",
  "Move Down": "下移",
};
