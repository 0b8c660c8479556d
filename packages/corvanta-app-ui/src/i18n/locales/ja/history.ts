// The Japanese texts of the "history" namespace.
export default {
  "Find in history": "履歴を検索",
  "Clear found results": "検索結果をクリア",
  "Nothing found": "見つかりません",
  "found": "件",
  "No Clipboard History": "クリップボード履歴はありません",
  "Scroll to Top": "先頭へ",
  "View pinned history": "ピン留めした履歴を表示",
  "Move Up": "上へ移動",
  "Move Down": "下へ移動",
};
