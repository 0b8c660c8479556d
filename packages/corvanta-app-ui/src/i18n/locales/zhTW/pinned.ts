// The Traditional Chinese texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_other": "{{count}} 個釘選項目",
  "Deselect pinned": "取消選取釘選項目",
  "Drop to Pin": "放開以釘選",
  "Select pinned": "選取釘選項目",
  "UnPin All": "全部取消釘選",
};
