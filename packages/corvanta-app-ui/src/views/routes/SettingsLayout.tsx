// The settings layout lives with its screens.
export { default } from "../../features/settings/SettingsLayout";
