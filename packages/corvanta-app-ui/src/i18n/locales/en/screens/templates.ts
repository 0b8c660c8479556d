// The English texts of the "templates" namespace.
export default {
  globalTemplatesTitle: "Global Templates",
  "Add Template": "Add Template",
  "Create New Template": "Create New Template",
  "Create Template": "Create Template",
  "Delete Template": "Delete Template",
  "Manage reusable text snippets that can be inserted into any clip using {{template_name}}.": "Manage reusable text snippets that can be inserted into any clip using {{template_name}}.",
  "Name": "Name",
  "Preview usage": "Preview usage",
  "Template Usage": "Template Usage",
  "Template name already exists": "Template name already exists",
  "Value": "Value",
};
