// The Italian texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import common from "./it/common";
import common2 from "./it/common2";
import dashboard from "./it/dashboard";
import history from "./it/history";
import menus from "./it/menus";
import navbar from "./it/navbar";
import pinned from "./it/pinned";
import settings from "./it/settings";

export default { common, common2, dashboard, history, menus, navbar, pinned, settings } satisfies PartialTexts;
