// The Spanish texts of the "history" namespace.
export default {
  "Find in history": "Buscar en el historial",
  "Clear found results": "Borrar resultados",
  "Nothing found": "No se encontró nada",
  "found": "encontrados",
  "No Clipboard History": "Sin historial del portapapeles",
  "Scroll to Top": "Volver arriba",
  "View pinned history": "Ver historial fijado",
  "Move Up": "Subir",
  "Move Down": "Bajar",
};
