// The French texts of the "history" namespace.
export default {
  "Find in history": "Rechercher dans l'historique",
  "Clear found results": "Effacer les résultats",
  "Nothing found": "Aucun résultat",
  "found": "trouvés",
  "No Clipboard History": "Aucun historique du presse-papiers",
  "Scroll to Top": "Revenir en haut",
  "View pinned history": "Voir l'historique épinglé",
  "Move Up": "Monter",
  "Move Down": "Descendre",
};
