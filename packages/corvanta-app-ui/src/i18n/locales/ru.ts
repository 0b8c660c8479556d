// The Russian texts that exist; a missing text falls back to English.
import type { PartialTexts } from "../texts";

const texts: PartialTexts = {
  common: {
    "Corvanta Application Error": "Ошибка приложения Corvanta",
    "We apologize but you found a bug. Please report this issue to us and try again": "Приносим извинения, вы обнаружили ошибку. Сообщите нам о проблеме и попробуйте снова",
    "Report and Try Again": "Сообщить и повторить",
    "Restart": "Перезапустить",
    "if this error persists, try to restart the application or": "если ошибка повторяется, попробуйте перезапустить приложение или",
    "contact us.": "свяжитесь с нами.",
    "Thank you!": "Спасибо!",
    "Thank you for reporting the error.": "Спасибо, что сообщили об ошибке.",
    "Copy": "Копировать",
    "Paste": "Вставить",
    "Copied": "Скопировано",
    "Pasted": "Вставлено",
    "Paste in {{pastingCountDown}}...": "Вставка через {{pastingCountDown}}...",
    "Add to clip or menu": "Добавить в клип или меню",
    "Add to Clips or Menu": "Добавить в клипы или меню",
    "You can add the selected text to your clips or menu. Please select the option below.": "Вы можете добавить выделенный текст в клипы или меню. Выберите вариант ниже.",
    "Add Clip": "Добавить клип",
    "Add Menu": "Добавить в меню",
    "Cancel": "Отмена",
    "Close": "Закрыть",
    "Drop Zone": "Зона перетаскивания",
    "Drag & Drop Path": "Перетащить путь",
    "Add image": "Добавить изображение",
    "We need to open a new window where you can drag & drop file, path or application.": "Нужно открыть новое окно, в которое можно перетащить файл, путь или приложение.",
    "Drop image file here, or use a separate window for drag and drop.": "Перетащите файл изображения сюда или используйте отдельное окно для перетаскивания.",
    "Open Window": "Открыть окно",
    "Hotkey does not work": "Горячая клавиша не работает",
    "Loading...": "Загрузка...",
  },
  common2: {
    "Welcome to Corvanta": "Добро пожаловать в <strong>Corvanta</strong>",
    "Please select your preferred language": "Выберите предпочитаемый язык",
    "Start using Corvanta": "Начать работу с Corvanta",
  },
  navbar: {
    "Clipboard History": "История буфера обмена",
    "Clips": "Клипы",
    "Paste Menu": "Меню вставки",
    "Settings": "Настройки",
  },
  settings: {
    "Collections": "Коллекции",
    "History Settings": "Настройки истории",
    "User Preferences": "Пользовательские настройки",
    "Backup and Restore": "Резервное копирование и восстановление",
    "Security": "Безопасность",
  },
};

export default texts;
