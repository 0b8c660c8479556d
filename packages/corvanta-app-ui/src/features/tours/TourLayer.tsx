// Everything of the tours that a page shows: the offers, the running tour
// (its engine loads when a tour starts), its "Skip Tour" button, the fixes
// dialog and the tours' toast.
import { useEffect } from "react";
import { Text } from "../../i18n/Text";
import { FixesDialogView } from "./FixesDialogView";
import { TourToastView } from "./TourToastView";
import { WHATS_NEW_TOUR } from "./tour_list";
import { clearTour, skipActiveTour, useTourState } from "./tour_store";
import { useTourOffers } from "./use_offers";
import { plainText, useTextLanguage } from "../../i18n/plain_text";

function useRunner() {
  const current = useTourState((state) => state.current);
  useEffect(() => {
    if (!current) return;
    let stop: (() => void) | null = null;
    let cancelled = false;
    import("./runner").then((module) => { if (!cancelled) stop = module.runTour(current); }).catch((error: unknown) => {
      console.error("start the tour error", error);
      clearTour();
    });
    return () => {
      cancelled = true;
      stop?.();
    };
  }, [current]);
  return current;
}

function SkipButton({ single }: { single: boolean }) {
  useTextLanguage();
  return (
    <button type="button" data-tour-skip onClick={skipActiveTour} aria-label={single ? plainText("common", "Close") : undefined}
      className="fixed bottom-4 left-1/2 z-[10002] -translate-x-1/2 rounded-full bg-slate-800/90 px-4 py-1.5 text-xs font-medium text-white shadow-lg hover:bg-slate-700">
      {single ? "x" : <Text ns="tours" k="Skip Tour" />}
    </button>
  );
}

export default function TourLayer({ isMainPage }: { isMainPage: boolean }) {
  useTourOffers(isMainPage);
  const current = useRunner();
  const fixes = useTourState((state) => state.fixes);
  const showSkip = current !== null && (current.name !== WHATS_NEW_TOUR || current.highlight !== undefined);
  return (
    <>
      {showSkip && <SkipButton single={current.highlight !== undefined} />}
      {fixes && <FixesDialogView fixes={fixes} />}
      <TourToastView />
    </>
  );
}
