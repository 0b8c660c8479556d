// The Ukrainian texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import common from "./uk/common";
import common2 from "./uk/common2";
import dashboard from "./uk/dashboard";
import history from "./uk/history";
import menus from "./uk/menus";
import navbar from "./uk/navbar";
import pinned from "./uk/pinned";
import settings from "./uk/settings";

export default { common, common2, dashboard, history, menus, navbar, pinned, settings } satisfies PartialTexts;
