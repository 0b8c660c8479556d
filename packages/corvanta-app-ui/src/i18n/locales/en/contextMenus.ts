// The English texts of the "contextMenus" namespace.
export default {};
