// The Japanese texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_other": "ピン留め {{count}} 件",
  "Deselect pinned": "ピン留めの選択を解除",
  "Drop to Pin": "ドロップしてピン留め",
  "Select pinned": "ピン留めを選択",
  "UnPin All": "すべてのピン留めを解除",
};
