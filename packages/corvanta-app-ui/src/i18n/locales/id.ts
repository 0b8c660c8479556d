// The Indonesian texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import common from "./id/common";
import common2 from "./id/common2";
import dashboard from "./id/dashboard";
import history from "./id/history";
import menus from "./id/menus";
import navbar from "./id/navbar";
import pinned from "./id/pinned";
import settings from "./id/settings";

export default { common, common2, dashboard, history, menus, navbar, pinned, settings } satisfies PartialTexts;
