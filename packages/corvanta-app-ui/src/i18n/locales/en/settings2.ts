// The English texts of the "settings2" namespace.
export default {};
