// The Dutch texts of the "history" namespace.
export default {
  "Find in history": "Zoeken in geschiedenis",
  "Clear found results": "Zoekresultaten wissen",
  "Nothing found": "Niets gevonden",
  "found": "gevonden",
  "No Clipboard History": "Geen klembordgeschiedenis",
  "Scroll to Top": "Naar boven",
  "View pinned history": "Vastgezette geschiedenis bekijken",
  "Move Up": "Omhoog",
  "Move Down": "Omlaag",
};
