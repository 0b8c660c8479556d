// The German texts of the "templates" namespace.
export default {
  "globalTemplatesTitle": "Globale Vorlagen",
  "Add Template": "Vorlage hinzufügen",
  "Create New Template": "Neue Vorlage erstellen",
  "Create Template": "Vorlage erstellen",
  "Delete Template": "Vorlage löschen",
  "Manage reusable text snippets that can be inserted into any clip using {{template_name}}.": "Verwalten Sie wiederverwendbare Textbausteine, die Sie mit {{template_name}} in jeden Clip einfügen können.",
  "Name": "Name",
  "Preview usage": "Vorschau der Verwendung",
  "Template Usage": "Verwendung der Vorlage",
  "Template name already exists": "Eine Vorlage mit diesem Namen existiert bereits",
  "Value": "Wert",
};
