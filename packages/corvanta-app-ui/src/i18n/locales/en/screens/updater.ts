// The English texts of the "updater" namespace.
export default {};
