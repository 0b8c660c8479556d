// The Help menu's tour entries: the tours with their badges, the options,
// and the feature highlights (one step of a tour each).
import { Check, X } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useSettings } from "../../state/settings";
import { Badge, Item, Separator, Sub } from "../../components/MenuKit";
import { badgeOf, markAllCompleted, resetAllTours, type TourLists } from "./bookkeeping";
import { changeLists, writeLists } from "./lists";
import { TOURS, WHATS_NEW_TOUR, WHATS_NEW_VERSION, type SectionTour, type TourName } from "./tour_list";
import { startTour } from "./tour_store";
import { TOUR_TEXTS } from "./tour_texts";
import type { TextKey } from "../../i18n/Text";
import { plainText, useTextLanguage } from "../../i18n/plain_text";

function TourBadge({ lists, name }: { lists: TourLists; name: TourName }) {
  useTextLanguage();
  const badge = badgeOf(lists, name);
  if (badge === "completed") return <span title={plainText("tours", "Tour completed")} data-tour-badge="completed" className="text-emerald-600"><Check size={14} /></span>;
  if (badge === "skipped") return <span title={plainText("tours", "Tour skipped")} data-tour-badge="skipped" className="text-slate-400"><X size={14} /></span>;
  return <Badge>{TOURS[name].steps}</Badge>;
}

function TourItem({ lists, name }: { lists: TourLists; name: TourName }) {
  return <Item label={TOURS[name].label} values={{ version: WHATS_NEW_VERSION }} badge={<TourBadge lists={lists} name={name} />} onSelect={() => startTour(name)} />;
}

const HIGHLIGHTS: Array<[label: TextKey<"navbar">, tour: SectionTour] | null> = [
  ["Clipboard History", "HISTORY_PANEL_TOUR"], ["Boards and Clips", "DASHBOARD_CLIPS_TOUR"], ["Paste Menu", "MENU_TOUR"], null,
  ["Navigation Bar", "NAVBAR_TOUR"], ["Corvanta Settings", "SETTINGS_TOUR"],
];

function FeatureHighlights() {
  const { t } = useTranslation("tours");
  return (
    <Sub label="Feature Highlights">
      {HIGHLIGHTS.map((entry, index) => entry === null ? <Separator key={index} /> : (
        <Sub key={entry[0]} label={entry[0]}>
          {TOUR_TEXTS[entry[1]].map((step) => (
            <Item key={step.element + step.popover.title} label={t(step.popover.title)} isPlain onSelect={() => startTour(entry[1], step.element)} />
          ))}
        </Sub>
      ))}
    </Sub>
  );
}

export function HelpTours() {
  const completed = useSettings((state) => state.appToursCompletedList);
  const skipped = useSettings((state) => state.appToursSkippedList);
  const lists = { completed, skipped };
  return (
    <>
      <Sub label="App Guided Tours">
        <TourItem lists={lists} name={WHATS_NEW_TOUR} />
        <Separator />
        <TourItem lists={lists} name="HISTORY_PANEL_TOUR" />
        <TourItem lists={lists} name="DASHBOARD_CLIPS_TOUR" />
        <TourItem lists={lists} name="MENU_TOUR" />
        <Separator />
        <TourItem lists={lists} name="NAVBAR_TOUR" />
        <TourItem lists={lists} name="SETTINGS_TOUR" />
        <Separator />
        <Sub label="Guided Tours Options">
          <Item label="Mark All Completed" onSelect={() => void changeLists(markAllCompleted)} />
          <Item label="Reset All Tours" onSelect={() => void writeLists(resetAllTours())} />
        </Sub>
      </Sub>
      <FeatureHighlights />
    </>
  );
}
