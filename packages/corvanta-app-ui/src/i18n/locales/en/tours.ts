// The English texts of the "tours" namespace.
export default {};
