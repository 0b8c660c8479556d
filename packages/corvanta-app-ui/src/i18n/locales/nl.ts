// The Dutch texts that exist; a missing text falls back to English.
import type { PartialTexts } from "../texts";

const texts: PartialTexts = {
  common: {
    "Corvanta Application Error": "Corvanta-toepassingsfout",
    "We apologize but you found a bug. Please report this issue to us and try again": "Excuses, je hebt een fout gevonden. Meld dit probleem aan ons en probeer het opnieuw",
    "Report and Try Again": "Melden en opnieuw proberen",
    "Restart": "Opnieuw starten",
    "if this error persists, try to restart the application or": "als deze fout blijft optreden, probeer de toepassing opnieuw te starten of",
    "contact us.": "neem contact met ons op.",
    "Thank you!": "Bedankt!",
    "Thank you for reporting the error.": "Bedankt voor het melden van de fout.",
    "Copy": "Kopiëren",
    "Paste": "Plakken",
    "Copied": "Gekopieerd",
    "Pasted": "Geplakt",
    "Paste in {{pastingCountDown}}...": "Plakken over {{pastingCountDown}}...",
    "Add to clip or menu": "Toevoegen aan clip of menu",
    "Add to Clips or Menu": "Toevoegen aan clips of menu",
    "You can add the selected text to your clips or menu. Please select the option below.": "Je kunt de geselecteerde tekst aan je clips of menu toevoegen. Kies hieronder een optie.",
    "Add Clip": "Clip toevoegen",
    "Add Menu": "Menu toevoegen",
    "Cancel": "Annuleren",
    "Close": "Sluiten",
    "Drop Zone": "Neerzetzone",
    "Drag & Drop Path": "Pad slepen en neerzetten",
    "Add image": "Afbeelding toevoegen",
    "We need to open a new window where you can drag & drop file, path or application.": "We moeten een nieuw venster openen waarin je een bestand, pad of toepassing kunt slepen en neerzetten.",
    "Drop image file here, or use a separate window for drag and drop.": "Zet hier een afbeeldingsbestand neer, of gebruik een apart venster om te slepen en neer te zetten.",
    "Open Window": "Venster openen",
    "Hotkey does not work": "Sneltoets werkt niet",
    "Loading...": "Laden...",
  },
  common2: {
    "Welcome to Corvanta": "Welkom bij <strong>Corvanta</strong>",
    "Please select your preferred language": "Kies je voorkeurstaal",
    "Start using Corvanta": "Aan de slag met Corvanta",
  },
  navbar: {
    "Clipboard History": "Klembordgeschiedenis",
    "Clips": "Clips",
    "Paste Menu": "Plakmenu",
    "Settings": "Instellingen",
  },
  settings: {
    "Collections": "Collecties",
    "History Settings": "Geschiedenisinstellingen",
    "User Preferences": "Gebruikersvoorkeuren",
    "Backup and Restore": "Back-up en herstel",
    "Security": "Beveiliging",
  },
};

export default texts;
