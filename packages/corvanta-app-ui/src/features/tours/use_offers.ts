// Shows the offers when their moment comes; dismissals last for the page.
import { useEffect, useRef } from "react";
import { useLocation } from "react-router";
import { usePage } from "../../state/page_state";
import { useSettings } from "../../state/settings";
import { useSignal } from "../../state/signal_store";
import { answerWhatsNew, isWhatsNewAnswered, OFFER_KINDS, sectionOffer, shouldOfferWelcome, shouldOfferWhatsNew, welcomeOffer, whatsNewOffer, type OfferFacts } from "./offers";
import { tourStore, useTourState } from "./tour_store";
import { closeTourToast, showTourToast, tourToastKind } from "./tour_toast";

let welcomeClosed = false;
let whatsNewOffered = false;

// Any tour starting answers the offer of what is new and closes the offers.
tourStore.subscribe((state, previous) => {
  if (!state.current || previous.current) return;
  answerWhatsNew();
  const shown = tourToastKind();
  if (shown && OFFER_KINDS.includes(shown)) closeTourToast(shown);
});

function useOfferFacts(isMainPage: boolean): OfferFacts | null {
  const ready = useSettings((state) => state.isAppReady);
  const completed = useSettings((state) => state.appToursCompletedList);
  const skipped = useSettings((state) => state.appToursSkippedList);
  const isFirstRun = useSettings((state) => state.isFirstRun);
  const isFirstRunDialogOpen = usePage((state) => state.isFirstRunDialogOpen);
  const isLocked = useSignal("isAppLocked");
  const isTourRunning = useTourState((state) => state.current !== null);
  if (!ready) return null;
  return { lists: { completed, skipped }, isMainPage, isFirstRun, isFirstRunDialogOpen, isLocked, isTourRunning, whatsNewAnswered: isWhatsNewAnswered() };
}

export function useTourOffers(isMainPage: boolean) {
  const facts = useOfferFacts(isMainPage);
  const { pathname } = useLocation();
  const lastPath = useRef<string | null>(null);
  useEffect(() => {
    if (!facts) return;
    if (!whatsNewOffered && shouldOfferWhatsNew(facts)) {
      whatsNewOffered = true;
      showTourToast(whatsNewOffer());
    } else if (!welcomeClosed && tourToastKind() !== "offer-welcome" && shouldOfferWelcome(facts, whatsNewOffered)) {
      showTourToast(welcomeOffer(() => { welcomeClosed = true; }));
    }
  });
  useEffect(() => {
    if (!facts || lastPath.current === pathname) return;
    lastPath.current = pathname;
    const shown = tourToastKind();
    if (shown === "offer-menu" || shown === "offer-settings") closeTourToast(shown);
    const offer = facts.isTourRunning ? null : sectionOffer(pathname, facts.lists);
    if (offer) showTourToast(offer);
  });
}
