// The Spanish texts that exist; a missing text falls back to English.
import type { PartialTexts } from "../texts";

const texts: PartialTexts = {
  common: {
    "Corvanta Application Error": "Error de la aplicación Corvanta",
    "We apologize but you found a bug. Please report this issue to us and try again": "Lo sentimos, has encontrado un error. Infórmanos del problema y vuelve a intentarlo",
    "Report and Try Again": "Informar y reintentar",
    "Restart": "Reiniciar",
    "if this error persists, try to restart the application or": "si este error persiste, intenta reiniciar la aplicación o",
    "contact us.": "contáctanos.",
    "Thank you!": "¡Gracias!",
    "Thank you for reporting the error.": "Gracias por informar del error.",
    "Copy": "Copiar",
    "Paste": "Pegar",
    "Copied": "Copiado",
    "Pasted": "Pegado",
    "Paste in {{pastingCountDown}}...": "Pegar en {{pastingCountDown}}...",
    "Add to clip or menu": "Añadir a clip o menú",
    "Add to Clips or Menu": "Añadir a clips o menú",
    "You can add the selected text to your clips or menu. Please select the option below.": "Puedes añadir el texto seleccionado a tus clips o a tu menú. Selecciona una opción a continuación.",
    "Add Clip": "Añadir clip",
    "Add Menu": "Añadir menú",
    "Cancel": "Cancelar",
    "Close": "Cerrar",
    "Drop Zone": "Zona para soltar",
    "Drag & Drop Path": "Arrastrar y soltar ruta",
    "Add image": "Añadir imagen",
    "We need to open a new window where you can drag & drop file, path or application.": "Necesitamos abrir una nueva ventana donde puedas arrastrar y soltar un archivo, una ruta o una aplicación.",
    "Drop image file here, or use a separate window for drag and drop.": "Suelta aquí un archivo de imagen o usa una ventana aparte para arrastrar y soltar.",
    "Open Window": "Abrir ventana",
    "Hotkey does not work": "El atajo de teclado no funciona",
    "Loading...": "Cargando...",
  },
  common2: {
    "Welcome to Corvanta": "Bienvenido a <strong>Corvanta</strong>",
    "Please select your preferred language": "Selecciona tu idioma preferido",
    "Start using Corvanta": "Empezar a usar Corvanta",
  },
  navbar: {
    "Clipboard History": "Historial del portapapeles",
    "Clips": "Clips",
    "Paste Menu": "Menú de pegado",
    "Settings": "Ajustes",
  },
  settings: {
    "Collections": "Colecciones",
    "History Settings": "Ajustes del historial",
    "User Preferences": "Preferencias de usuario",
    "Backup and Restore": "Copia de seguridad y restauración",
    "Security": "Seguridad",
  },
};

export default texts;
