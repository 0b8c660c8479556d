// The Japanese texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import common from "./ja/common";
import common2 from "./ja/common2";
import dashboard from "./ja/dashboard";
import history from "./ja/history";
import menus from "./ja/menus";
import navbar from "./ja/navbar";
import pinned from "./ja/pinned";
import settings from "./ja/settings";

export default { common, common2, dashboard, history, menus, navbar, pinned, settings } satisfies PartialTexts;
