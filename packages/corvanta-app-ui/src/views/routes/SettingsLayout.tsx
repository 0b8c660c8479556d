import { NavLink, Outlet } from "react-router";
import { Text } from "../../i18n/Text";
import { MainContainer } from "../../components/MainContainer";
import { SETTINGS_SECTIONS } from "./settings_sections";

// The settings screens stand in this layout; each comes with its screen.
export default function SettingsLayout() {
  return (
    <MainContainer>
      <div className="flex h-full gap-3" data-testid="settings-layout">
        <nav className="w-52 shrink-0 rounded-lg bg-white p-2 dark:bg-slate-800">
          <h2 className="px-2 py-1 text-sm font-semibold"><Text ns="navbar" k="Settings" /></h2>
          {SETTINGS_SECTIONS.map((section) => (
            <NavLink key={section.path} to={section.path} replace
              className={({ isActive }) => `block rounded px-2 py-1 text-sm ${isActive ? "bg-sky-100 dark:bg-sky-900/40" : ""}`}>
              <Text ns="settings" k={section.title} />
            </NavLink>
          ))}
        </nav>
        <section className="flex-1 overflow-auto rounded-lg bg-white p-3 dark:bg-slate-800"><Outlet /></section>
      </div>
    </MainContainer>
  );
}
