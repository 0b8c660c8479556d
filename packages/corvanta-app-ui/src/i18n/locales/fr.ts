// The French texts that exist; a missing text falls back to English.
import type { PartialTexts } from "../texts";

const texts: PartialTexts = {
  common: {
    "Corvanta Application Error": "Erreur de l'application Corvanta",
    "We apologize but you found a bug. Please report this issue to us and try again": "Nous sommes désolés, vous avez trouvé un bogue. Veuillez nous signaler ce problème et réessayer",
    "Report and Try Again": "Signaler et réessayer",
    "Restart": "Redémarrer",
    "if this error persists, try to restart the application or": "si cette erreur persiste, essayez de redémarrer l'application ou",
    "contact us.": "contactez-nous.",
    "Thank you!": "Merci !",
    "Thank you for reporting the error.": "Merci d'avoir signalé l'erreur.",
    "Copy": "Copier",
    "Paste": "Coller",
    "Copied": "Copié",
    "Pasted": "Collé",
    "Paste in {{pastingCountDown}}...": "Coller dans {{pastingCountDown}}...",
    "Add to clip or menu": "Ajouter au clip ou au menu",
    "Add to Clips or Menu": "Ajouter aux clips ou au menu",
    "You can add the selected text to your clips or menu. Please select the option below.": "Vous pouvez ajouter le texte sélectionné à vos clips ou à votre menu. Veuillez choisir une option ci-dessous.",
    "Add Clip": "Ajouter un clip",
    "Add Menu": "Ajouter au menu",
    "Cancel": "Annuler",
    "Close": "Fermer",
    "Drop Zone": "Zone de dépôt",
    "Drag & Drop Path": "Glisser-déposer un chemin",
    "Add image": "Ajouter une image",
    "We need to open a new window where you can drag & drop file, path or application.": "Nous devons ouvrir une nouvelle fenêtre dans laquelle vous pourrez glisser-déposer un fichier, un chemin ou une application.",
    "Drop image file here, or use a separate window for drag and drop.": "Déposez un fichier image ici, ou utilisez une fenêtre séparée pour le glisser-déposer.",
    "Open Window": "Ouvrir la fenêtre",
    "Hotkey does not work": "Le raccourci clavier ne fonctionne pas",
    "Loading...": "Chargement...",
  },
  common2: {
    "Welcome to Corvanta": "Bienvenue dans <strong>Corvanta</strong>",
    "Please select your preferred language": "Veuillez choisir votre langue préférée",
    "Start using Corvanta": "Commencer à utiliser Corvanta",
  },
  navbar: {
    "Clipboard History": "Historique du presse-papiers",
    "Clips": "Clips",
    "Paste Menu": "Menu de collage",
    "Settings": "Paramètres",
  },
  settings: {
    "Collections": "Collections",
    "History Settings": "Paramètres de l'historique",
    "User Preferences": "Préférences utilisateur",
    "Backup and Restore": "Sauvegarde et restauration",
    "Security": "Sécurité",
  },
};

export default texts;
