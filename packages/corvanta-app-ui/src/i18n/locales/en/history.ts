// The English texts of the "history" namespace.
export default {
  "Find in history": "Find in history",
  "Clear found results": "Clear found results",
  "Nothing found": "Nothing found",
  found: "found",
  "No Clipboard History": "No Clipboard History",
  "Scroll to Top": "Scroll to Top",
  "View pinned history": "View pinned history",
  "Move Up": "Move Up",
  "Move Down": "Move Down",
};
