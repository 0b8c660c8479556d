// The Dutch texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import common from "./nl/common";
import common2 from "./nl/common2";
import dashboard from "./nl/dashboard";
import history from "./nl/history";
import menus from "./nl/menus";
import navbar from "./nl/navbar";
import pinned from "./nl/pinned";
import settings from "./nl/settings";

export default { common, common2, dashboard, history, menus, navbar, pinned, settings } satisfies PartialTexts;
