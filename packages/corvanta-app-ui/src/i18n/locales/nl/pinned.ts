// The Dutch texts of the "pinned" namespace.
export default {
  "{{count}} Pinned_one": "{{count}} vastgezet",
  "{{count}} Pinned_other": "{{count}} vastgezet",
  "Deselect pinned": "Vastgezette deselecteren",
  "Drop to Pin": "Loslaten om vast te zetten",
  "Select pinned": "Vastgezette selecteren",
  "UnPin All": "Alles losmaken",
};
