// The Ukrainian texts of the "history" namespace.
export default {
  "Find in history": "Знайти в історії",
  "Clear found results": "Очистити результати",
  "Nothing found": "Нічого не знайдено",
  "found": "знайдено",
  "No Clipboard History": "Історія буфера обміну порожня",
  "Scroll to Top": "Нагору",
  "View pinned history": "Показати закріплену історію",
  "Move Up": "Перемістити вгору",
  "Move Down": "Перемістити вниз",
};
