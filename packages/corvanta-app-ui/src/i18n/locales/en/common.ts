// The English texts of the "common" namespace.
export default {
  "Corvanta Application Error": "Corvanta Application Error",
  "We apologize but you found a bug. Please report this issue to us and try again":
    "We apologize but you found a bug. Please report this issue to us and try again",
  "Report and Try Again": "Report and Try Again",
  Restart: "Restart",
  "if this error persists, try to restart the application or": "if this error persists, try to restart the application or",
  "contact us.": "contact us.",
  "Thank you!": "Thank you!",
  "Thank you for reporting the error.": "Thank you for reporting the error.",
  Copy: "Copy",
  Paste: "Paste",
  Copied: "Copied",
  Pasted: "Pasted",
  "Paste in {{pastingCountDown}}...": "Paste in {{pastingCountDown}}...",
  "Add to clip or menu": "Add to clip or menu",
  "Add to Clips or Menu": "Add to Clips or Menu",
  "You can add the selected text to your clips or menu. Please select the option below.":
    "You can add the selected text to your clips or menu. Please select the option below.",
  "Add Clip": "Add Clip",
  "Add Menu": "Add Menu",
  Cancel: "Cancel",
  Close: "Close",
  "Drop Zone": "Drop Zone",
  "Drag & Drop Path": "Drag & Drop Path",
  "Add image": "Add image",
  "We need to open a new window where you can drag & drop file, path or application.":
    "We need to open a new window where you can drag & drop file, path or application.",
  "Drop image file here, or use a separate window for drag and drop.":
    "Drop image file here, or use a separate window for drag and drop.",
  "Open Window": "Open Window",
  "Hotkey does not work": "Hotkey does not work",
  "Loading...": "Loading...",
};
