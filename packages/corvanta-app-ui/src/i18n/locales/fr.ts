// The French texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import common from "./fr/common";
import common2 from "./fr/common2";
import dashboard from "./fr/dashboard";
import history from "./fr/history";
import menus from "./fr/menus";
import navbar from "./fr/navbar";
import pinned from "./fr/pinned";
import settings from "./fr/settings";

export default { common, common2, dashboard, history, menus, navbar, pinned, settings } satisfies PartialTexts;
