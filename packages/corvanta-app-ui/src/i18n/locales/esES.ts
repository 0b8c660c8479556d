// The Spanish texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import common from "./esES/common";
import common2 from "./esES/common2";
import dashboard from "./esES/dashboard";
import history from "./esES/history";
import menus from "./esES/menus";
import navbar from "./esES/navbar";
import pinned from "./esES/pinned";
import settings from "./esES/settings";

export default { common, common2, dashboard, history, menus, navbar, pinned, settings } satisfies PartialTexts;
