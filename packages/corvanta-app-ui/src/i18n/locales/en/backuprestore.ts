// The English texts of the "backuprestore" namespace.
export default {};
