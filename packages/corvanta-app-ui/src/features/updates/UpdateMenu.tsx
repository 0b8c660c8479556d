// The bar's update menu, shown instead of the help menu while an update is
// offered: install (or restart), the release notes, postpone or skip.
import { Download, LoaderCircle } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useShallow } from "zustand/react/shallow";
import { restartProcess } from "../../bridge";
import { Text } from "../../i18n/Text";
import {
  checkForUpdate, installUpdate, setUpdaterRemindLater, setUpdaterSkipVersion, updaterStore, useUpdater,
} from "../../state/updater_store";
import { Badge, BarMenu, Item, PlainItem, Separator, Sub } from "../../components/MenuKit";
import { installEntryText, triggerText, triggerTone, updateButtonText } from "./update_menu_rules";

const TONES = {
  red: "bg-red-600 text-white hover:bg-red-700",
  amber: "bg-amber-500 text-white hover:bg-amber-600",
  teal: "bg-teal-600 text-white hover:bg-teal-700",
};

function startInstall() {
  updaterStore.setState({ isFailed: false, isInstalling: false });
  void checkForUpdate(true);
  void installUpdate();
}

function ReleaseNotes({ date, notes }: { date: string; notes: string }) {
  return (
    <Sub label="View Changes">
      <PlainItem disabled className="px-2 py-1 text-xs text-slate-500">
        <Text ns="navbar" k="Release date {{date}}" values={{ date }} />
      </PlainItem>
      <Separator />
      <div data-testid="release-notes" className="max-h-[400px] max-w-[480px] overflow-auto px-2 py-1 text-sm [&_a]:text-sky-600 [&_a]:underline [&_h1]:font-semibold [&_h2]:font-semibold [&_h3]:font-semibold [&_li]:my-0.5 [&_ol]:list-decimal [&_ol]:pl-5 [&_p]:my-1 [&_ul]:list-disc [&_ul]:pl-5"
        // Rendered from Markdown and sanitised when the offer came in.
        dangerouslySetInnerHTML={{ __html: notes }} />
    </Sub>
  );
}

export function UpdateMenu() {
  const state = useUpdater(useShallow((s) => ({
    isFailed: s.isFailed, isInstalled: s.isInstalled, isInstalling: s.isInstalling, isPermissionProblem: s.isPermissionProblem,
    version: s.version, releaseNotes: s.releaseNotes, releaseDate: s.releaseDate,
  })));
  const [open, setOpen] = useState(false);
  const { t } = useTranslation("navbar");
  const onOpenChange = (next: boolean) => {
    if (next) {
      updaterStore.setState({ isPermissionProblem: false });
      if (state.isInstalling || state.isPermissionProblem) return;
    }
    setOpen(next);
  };
  const title = t("Version {{newVersion}} is available", { newVersion: state.version, defaultValue: "Version {{newVersion}} is available" });
  return (
    <BarMenu id="navbar-update-menu" label={triggerText(state)} title={title} open={open} onOpenChange={onOpenChange}
      triggerClassName={TONES[triggerTone(state)]}
      trigger={<>
        {state.isInstalling ? <LoaderCircle size={14} className="animate-spin" /> : <Download size={14} />}
        <Text ns="navbar" k={triggerText(state)} />
      </>}>
      {state.isInstalling
        ? <Item label="Downloading..." onSelect={() => updaterStore.setState({ isInstalling: false, isFailed: false })} />
        : <Item label={installEntryText(state)} bold badge={<Badge>v{state.version}</Badge>}
            onSelect={state.isInstalled ? () => void restartProcess().catch(() => {}) : startInstall} />}
      <Separator />
      {state.releaseNotes && <ReleaseNotes date={state.releaseDate} notes={state.releaseNotes} />}
      <Item label="Remind Me Later" onSelect={() => setUpdaterRemindLater(false)} />
      <Separator />
      <Item label="Skip This Version" onSelect={() => setUpdaterSkipVersion(state.version)} />
    </BarMenu>
  );
}

// The help menu's entry for a forced check.
export function UpdateCheckEntry() {
  const isChecking = useUpdater((s) => s.isChecking);
  const isLatest = useUpdater((s) => s.isLatest);
  return <Item label={updateButtonText({ isChecking, isLatest })} disabled={isChecking} onSelect={() => void checkForUpdate(true)} />;
}
