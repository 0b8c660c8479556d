// The Turkish texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import common from "./tr/common";
import common2 from "./tr/common2";
import dashboard from "./tr/dashboard";
import history from "./tr/history";
import menus from "./tr/menus";
import navbar from "./tr/navbar";
import pinned from "./tr/pinned";
import settings from "./tr/settings";

export default { common, common2, dashboard, history, menus, navbar, pinned, settings } satisfies PartialTexts;
