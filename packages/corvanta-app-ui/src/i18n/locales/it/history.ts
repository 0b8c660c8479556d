// The Italian texts of the "history" namespace.
export default {
  "Find in history": "Cerca nella cronologia",
  "Clear found results": "Cancella risultati",
  "Nothing found": "Nessun risultato",
  "found": "trovati",
  "No Clipboard History": "Nessuna cronologia appunti",
  "Scroll to Top": "Torna su",
  "View pinned history": "Vedi cronologia fissata",
  "Move Up": "Sposta su",
  "Move Down": "Sposta giù",
};
