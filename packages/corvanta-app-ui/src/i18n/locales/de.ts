// The German texts that exist; a missing text falls back to English.
import type { PartialTexts } from "../texts";

const texts: PartialTexts = {
  common: {
    "Corvanta Application Error": "Corvanta-Anwendungsfehler",
    "We apologize but you found a bug. Please report this issue to us and try again": "Es tut uns leid, Sie haben einen Fehler gefunden. Bitte melden Sie ihn uns und versuchen Sie es erneut",
    "Report and Try Again": "Melden und erneut versuchen",
    "Restart": "Neu starten",
    "if this error persists, try to restart the application or": "Wenn dieser Fehler weiterhin auftritt, starten Sie die Anwendung neu oder",
    "contact us.": "kontaktieren Sie uns.",
    "Thank you!": "Vielen Dank!",
    "Thank you for reporting the error.": "Vielen Dank für Ihre Fehlermeldung.",
    "Copy": "Kopieren",
    "Paste": "Einfügen",
    "Copied": "Kopiert",
    "Pasted": "Eingefügt",
    "Paste in {{pastingCountDown}}...": "Einfügen in {{pastingCountDown}}...",
    "Add to clip or menu": "Zu Clip oder Menü hinzufügen",
    "Add to Clips or Menu": "Zu Clips oder Menü hinzufügen",
    "You can add the selected text to your clips or menu. Please select the option below.": "Sie können den markierten Text zu Ihren Clips oder Ihrem Menü hinzufügen. Bitte wählen Sie unten eine Option.",
    "Add Clip": "Clip hinzufügen",
    "Add Menu": "Menü hinzufügen",
    "Cancel": "Abbrechen",
    "Close": "Schließen",
    "Drop Zone": "Ablagebereich",
    "Drag & Drop Path": "Pfad per Drag & Drop",
    "Add image": "Bild hinzufügen",
    "We need to open a new window where you can drag & drop file, path or application.": "Wir müssen ein neues Fenster öffnen, in das Sie eine Datei, einen Pfad oder eine Anwendung ziehen können.",
    "Drop image file here, or use a separate window for drag and drop.": "Bilddatei hier ablegen oder ein separates Fenster für Drag & Drop verwenden.",
    "Open Window": "Fenster öffnen",
    "Hotkey does not work": "Tastenkürzel funktioniert nicht",
    "Loading...": "Wird geladen...",
  },
  common2: {
    "Welcome to Corvanta": "Willkommen bei <strong>Corvanta</strong>",
    "Please select your preferred language": "Bitte wählen Sie Ihre bevorzugte Sprache",
    "Start using Corvanta": "Mit Corvanta starten",
  },
  navbar: {
    "Clipboard History": "Zwischenablage-Verlauf",
    "Clips": "Clips",
    "Paste Menu": "Einfügemenü",
    "Settings": "Einstellungen",
  },
  settings: {
    "Collections": "Sammlungen",
    "History Settings": "Verlaufseinstellungen",
    "User Preferences": "Benutzereinstellungen",
    "Backup and Restore": "Sichern und Wiederherstellen",
    "Security": "Sicherheit",
  },
};

export default texts;
