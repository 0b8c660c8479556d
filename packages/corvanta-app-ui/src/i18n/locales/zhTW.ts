// The Traditional Chinese texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import common from "./zhTW/common";
import common2 from "./zhTW/common2";
import dashboard from "./zhTW/dashboard";
import history from "./zhTW/history";
import menus from "./zhTW/menus";
import navbar from "./zhTW/navbar";
import pinned from "./zhTW/pinned";
import settings from "./zhTW/settings";

export default { common, common2, dashboard, history, menus, navbar, pinned, settings } satisfies PartialTexts;
