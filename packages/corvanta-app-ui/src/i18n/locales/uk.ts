// The Ukrainian texts that exist; a missing text falls back to English.
import type { PartialTexts } from "../texts";

const texts: PartialTexts = {
  common: {
    "Corvanta Application Error": "Помилка застосунку Corvanta",
    "We apologize but you found a bug. Please report this issue to us and try again": "Перепрошуємо, ви знайшли помилку. Повідомте нам про проблему та спробуйте ще раз",
    "Report and Try Again": "Повідомити та повторити",
    "Restart": "Перезапустити",
    "if this error persists, try to restart the application or": "якщо помилка повторюється, спробуйте перезапустити застосунок або",
    "contact us.": "зв'яжіться з нами.",
    "Thank you!": "Дякуємо!",
    "Thank you for reporting the error.": "Дякуємо, що повідомили про помилку.",
    "Copy": "Копіювати",
    "Paste": "Вставити",
    "Copied": "Скопійовано",
    "Pasted": "Вставлено",
    "Paste in {{pastingCountDown}}...": "Вставлення через {{pastingCountDown}}...",
    "Add to clip or menu": "Додати до кліпу або меню",
    "Add to Clips or Menu": "Додати до кліпів або меню",
    "You can add the selected text to your clips or menu. Please select the option below.": "Ви можете додати виділений текст до кліпів або меню. Оберіть варіант нижче.",
    "Add Clip": "Додати кліп",
    "Add Menu": "Додати до меню",
    "Cancel": "Скасувати",
    "Close": "Закрити",
    "Drop Zone": "Зона перетягування",
    "Drag & Drop Path": "Перетягнути шлях",
    "Add image": "Додати зображення",
    "We need to open a new window where you can drag & drop file, path or application.": "Потрібно відкрити нове вікно, у яке можна перетягнути файл, шлях або застосунок.",
    "Drop image file here, or use a separate window for drag and drop.": "Перетягніть файл зображення сюди або скористайтеся окремим вікном для перетягування.",
    "Open Window": "Відкрити вікно",
    "Hotkey does not work": "Гаряча клавіша не працює",
    "Loading...": "Завантаження...",
  },
  common2: {
    "Welcome to Corvanta": "Ласкаво просимо до <strong>Corvanta</strong>",
    "Please select your preferred language": "Оберіть бажану мову",
    "Start using Corvanta": "Почати роботу з Corvanta",
  },
  navbar: {
    "Clipboard History": "Історія буфера обміну",
    "Clips": "Кліпи",
    "Paste Menu": "Меню вставлення",
    "Settings": "Налаштування",
  },
  settings: {
    "Collections": "Колекції",
    "History Settings": "Налаштування історії",
    "User Preferences": "Налаштування користувача",
    "Backup and Restore": "Резервне копіювання та відновлення",
    "Security": "Безпека",
  },
};

export default texts;
