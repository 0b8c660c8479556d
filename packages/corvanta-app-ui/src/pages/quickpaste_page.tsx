// The quick-paste page.
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { QueryClientProvider } from "@tanstack/react-query";
import { call } from "../bridge";
import { ErrorScreen } from "../components/ErrorScreen";
import { queryClient } from "../state/query_client";
import { askAtOpening, isPrepared, listenToQuickPasteEvents, openingAnswered, startQuickPastePage, wakePreparedPage, whenWindowOpens } from "../app/quickpaste_startup";
import { QUICK_PASTE_NAMESPACES, startTextService } from "../i18n/service";
import { QuickPasteRoot } from "../features/quickpaste/QuickPasteRoot";
import { installLanguageSwitch } from "../state/language";
import { preloadFonts } from "../styles/preload_fonts";
import "../styles/app.css";

installLanguageSwitch();

// Tells the back end that the prepared page answers.
function pageStarted() {
  if (isPrepared()) call("quickpaste_page_started").catch((error: unknown) => console.error("quickpaste_page_started failed:", error));
}

// It must listen before the page reports that it opened.
const analytics = import("../features/analytics/install").then((module) => module.startQuickPasteAnalytics()).catch(() => {});

// No top-level await (see the main page): this window is destroyed often,
// sometimes while its page still waits to be opened.
async function startPage() {
  if (isPrepared()) {
    await analytics;
    await whenWindowOpens();
    askAtOpening();
    await wakePreparedPage();
  } else {
    askAtOpening();
    await Promise.all([startTextService(undefined, QUICK_PASTE_NAMESPACES), analytics]);
  }
  await openingAnswered();

  preloadFonts("quickpaste");
  createRoot(document.getElementById("root")!).render(
    <StrictMode>
      <ErrorScreen onShown={pageStarted}>
        <QueryClientProvider client={queryClient}>
          <QuickPasteRoot listen={listenToQuickPasteEvents} start={startQuickPastePage} />
        </QueryClientProvider>
      </ErrorScreen>
    </StrictMode>,
  );
  pageStarted();
}

startPage().catch((error: unknown) => console.error("The page failed to start:", error));
