// The English texts of the "help" namespace.
export default {};
