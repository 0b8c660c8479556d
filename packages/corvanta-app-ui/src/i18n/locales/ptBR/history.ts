// The Brazilian Portuguese texts of the "history" namespace.
export default {
  "Find in history": "Buscar no histórico",
  "Clear found results": "Limpar resultados",
  "Nothing found": "Nada encontrado",
  "found": "encontrados",
  "No Clipboard History": "Sem histórico da área de transferência",
  "Scroll to Top": "Voltar ao topo",
  "View pinned history": "Ver histórico fixado",
  "Move Up": "Mover para cima",
  "Move Down": "Mover para baixo",
};
