// The English texts of the "menus" namespace.
export default {};
