// The English texts of the "specialCopyPaste" namespace.
export default {};
