// The English texts of the "history" namespace.
export default {};
