// The Indonesian texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_other": "{{count}} Disematkan",
  "Deselect pinned": "Batalkan pilihan yang disematkan",
  "Drop to Pin": "Lepaskan untuk menyematkan",
  "Select pinned": "Pilih yang disematkan",
  "UnPin All": "Lepas semua sematan",
};
