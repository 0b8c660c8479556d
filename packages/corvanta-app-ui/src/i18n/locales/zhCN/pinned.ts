// The Simplified Chinese texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_other": "{{count}} 个固定项",
  "Deselect pinned": "取消选择固定项",
  "Drop to Pin": "拖放以固定",
  "Select pinned": "选择固定项",
  "UnPin All": "全部取消固定",
};
