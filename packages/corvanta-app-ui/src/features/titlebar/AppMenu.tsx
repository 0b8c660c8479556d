// The main bar's "Corvanta" menu: About, settings, capture switches, paste
// delay, refresh, lock, close and quit.
import { useTranslation } from "react-i18next";
import { useBarServices } from "./bar_services";
import { plainSetters, useSettings } from "../../state/settings";
import { BarMenu, Badge, CheckItem, Item, Separator, Sub } from "../../components/MenuKit";
import { buildDateText } from "./rules";
import { CaptureHistoryItems, PasteDelaySub } from "./shared_menus";
import { go, hideMainWindow, lockScreen, quitApp } from "./window_actions";

export function VersionBadge() {
  const { appVersion } = useBarServices();
  const { t } = useTranslation("navbar");
  return <span title={t("Build on {{buildDate}}", { buildDate: buildDateText(), defaultValue: "Build on {{buildDate}}" })}><Badge>v{appVersion}</Badge></span>;
}

export function AppMenu({ onAbout }: { onAbout: () => void }) {
  const imageCaptureDisabled = useSettings((state) => state.isImageCaptureDisabled);
  return (
    <BarMenu id="navbar-corvanta_tour" label="Corvanta" trigger={<span className="font-semibold text-sky-700 dark:text-sky-400">Corvanta</span>}>
      <Item label="About Corvanta" badge={<VersionBadge />} onSelect={onAbout} />
      <Sub label="Settings">
        <Item label="Clipboard History Settings" hint="ALT+H" onSelect={() => go("/app-settings/history")} />
        <Item label="Manage Collections" hint="ALT+C" onSelect={() => go("/app-settings/collections")} />
        <Item label="User Preferences" hint="ALT+U" onSelect={() => go("/app-settings/preferences")} />
        <Item label="Backup and Restore" onSelect={() => go("/app-settings/backup-restore")} />
        <Item label="Security" onSelect={() => go("/app-settings/security")} />
        <Separator />
        <Sub label="Capture History">
          <CaptureHistoryItems />
          <CheckItem label="Enable Image Capture" checked={!imageCaptureDisabled} onSelect={() => void plainSetters.setIsImageCaptureDisabled(!imageCaptureDisabled)} />
          <Separator />
          <Item label="All History Settings" onSelect={() => go("/app-settings/history")} />
        </Sub>
        <PasteDelaySub />
        <Separator />
        <Item label="Refresh Application UI" hint="ALT+R" onSelect={() => location.reload()} />
      </Sub>
      <Separator />
      <Item label="Lock App Screen" hint="CTRL+L" onSelect={lockScreen} />
      <Item label="Close Main Window" hint="CTRL+W" onSelect={hideMainWindow} />
      <Item label="Quit" hint="CTRL+Q" onSelect={quitApp} />
    </BarMenu>
  );
}
