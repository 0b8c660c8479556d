// The Simplified Chinese texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import common from "./zhCN/common";
import common2 from "./zhCN/common2";
import dashboard from "./zhCN/dashboard";
import history from "./zhCN/history";
import menus from "./zhCN/menus";
import navbar from "./zhCN/navbar";
import pinned from "./zhCN/pinned";
import settings from "./zhCN/settings";

export default { common, common2, dashboard, history, menus, navbar, pinned, settings } satisfies PartialTexts;
