// The Italian texts that exist; a missing text falls back to English.
import type { PartialTexts } from "../texts";

const texts: PartialTexts = {
  common: {
    "Corvanta Application Error": "Errore dell'applicazione Corvanta",
    "We apologize but you found a bug. Please report this issue to us and try again": "Ci scusiamo, hai trovato un bug. Segnalaci il problema e riprova",
    "Report and Try Again": "Segnala e riprova",
    "Restart": "Riavvia",
    "if this error persists, try to restart the application or": "se l'errore persiste, prova a riavviare l'applicazione oppure",
    "contact us.": "contattaci.",
    "Thank you!": "Grazie!",
    "Thank you for reporting the error.": "Grazie per aver segnalato l'errore.",
    "Copy": "Copia",
    "Paste": "Incolla",
    "Copied": "Copiato",
    "Pasted": "Incollato",
    "Paste in {{pastingCountDown}}...": "Incolla tra {{pastingCountDown}}...",
    "Add to clip or menu": "Aggiungi a clip o menu",
    "Add to Clips or Menu": "Aggiungi ai clip o al menu",
    "You can add the selected text to your clips or menu. Please select the option below.": "Puoi aggiungere il testo selezionato ai tuoi clip o al tuo menu. Scegli un'opzione qui sotto.",
    "Add Clip": "Aggiungi clip",
    "Add Menu": "Aggiungi menu",
    "Cancel": "Annulla",
    "Close": "Chiudi",
    "Drop Zone": "Area di rilascio",
    "Drag & Drop Path": "Trascina percorso",
    "Add image": "Aggiungi immagine",
    "We need to open a new window where you can drag & drop file, path or application.": "Dobbiamo aprire una nuova finestra in cui puoi trascinare un file, un percorso o un'applicazione.",
    "Drop image file here, or use a separate window for drag and drop.": "Rilascia qui un file immagine oppure usa una finestra separata per il trascinamento.",
    "Open Window": "Apri finestra",
    "Hotkey does not work": "La scorciatoia da tastiera non funziona",
    "Loading...": "Caricamento...",
  },
  common2: {
    "Welcome to Corvanta": "Benvenuto in <strong>Corvanta</strong>",
    "Please select your preferred language": "Seleziona la lingua che preferisci",
    "Start using Corvanta": "Inizia a usare Corvanta",
  },
  navbar: {
    "Clipboard History": "Cronologia degli appunti",
    "Clips": "Clip",
    "Paste Menu": "Menu Incolla",
    "Settings": "Impostazioni",
  },
  settings: {
    "Collections": "Raccolte",
    "History Settings": "Impostazioni cronologia",
    "User Preferences": "Preferenze utente",
    "Backup and Restore": "Backup e ripristino",
    "Security": "Sicurezza",
  },
};

export default texts;
