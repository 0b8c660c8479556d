// What other features use of this one; they import it from here only.
export { Switch } from "./card_parts";
// The passcode dialog loads when a protected collection is first opened.
export const loadPasscodeDialog = () => import("./security/PasscodeDialog");
