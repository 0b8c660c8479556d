// The German texts of the "history" namespace.
export default {
  "Find in history": "Im Verlauf suchen",
  "Clear found results": "Suchergebnisse löschen",
  "Nothing found": "Nichts gefunden",
  "found": "gefunden",
  "No Clipboard History": "Kein Zwischenablage-Verlauf",
  "Scroll to Top": "Nach oben scrollen",
  "View pinned history": "Angehefteten Verlauf anzeigen",
  "Move Up": "Nach oben verschieben",
  "Move Down": "Nach unten verschieben",
};
