// The English texts of the "pinned" namespace.
export default {};
