// The English texts of the "specialCopyPaste" namespace.
export default {
  "Enable All": "Enable All",
  "Enabled Operations": "Enabled Operations",
  "None": "None",
  "Operations": "Operations",
  "Select Operations": "Select Operations",
};
