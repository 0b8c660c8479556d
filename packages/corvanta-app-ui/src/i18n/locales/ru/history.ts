// The Russian texts of the "history" namespace.
export default {
  "Find in history": "Найти в истории",
  "Clear found results": "Очистить результаты",
  "Nothing found": "Ничего не найдено",
  "found": "найдено",
  "No Clipboard History": "История буфера обмена пуста",
  "Scroll to Top": "Наверх",
  "View pinned history": "Показать закреплённую историю",
  "Move Up": "Переместить вверх",
  "Move Down": "Переместить вниз",
};
