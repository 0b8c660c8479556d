// The English texts of the "calendar" namespace.
export default {};
