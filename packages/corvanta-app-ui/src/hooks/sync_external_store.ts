// Stands in for the "use-sync-external-store" shim that the text library
// imports for React versions before 18: this React has the hook itself.
export { useSyncExternalStore } from "react";
