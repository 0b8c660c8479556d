// What other features use of this one; they import it from here only.
export { useBarServices } from "./bar_services";
export { BarServicesProvider } from "./bar_services_impl";
export { CollectionsMenu } from "./CollectionsMenu";
export { TitleBar } from "./TitleBar";
