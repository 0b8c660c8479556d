// The English texts of the "templates" namespace.
export default {
  globalTemplatesTitle: "Global Templates",
};
