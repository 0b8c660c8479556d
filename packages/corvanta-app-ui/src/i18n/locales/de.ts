// The German texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import common from "./de/common";
import common2 from "./de/common2";
import dashboard from "./de/dashboard";
import history from "./de/history";
import navbar from "./de/navbar";
import pinned from "./de/pinned";
import settings from "./de/settings";

export default { common, common2, dashboard, history, navbar, pinned, settings } satisfies PartialTexts;
