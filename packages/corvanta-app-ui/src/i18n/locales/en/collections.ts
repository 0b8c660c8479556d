// The English texts of the "collections" namespace.
export default {};
