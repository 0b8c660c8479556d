// The Russian texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import common from "./ru/common";
import common2 from "./ru/common2";
import dashboard from "./ru/dashboard";
import history from "./ru/history";
import menus from "./ru/menus";
import navbar from "./ru/navbar";
import pinned from "./ru/pinned";
import settings from "./ru/settings";

export default { common, common2, dashboard, history, menus, navbar, pinned, settings } satisfies PartialTexts;
