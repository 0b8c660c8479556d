// The Brazilian Portuguese texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import common from "./ptBR/common";
import common2 from "./ptBR/common2";
import dashboard from "./ptBR/dashboard";
import history from "./ptBR/history";
import menus from "./ptBR/menus";
import navbar from "./ptBR/navbar";
import pinned from "./ptBR/pinned";
import settings from "./ptBR/settings";

export default { common, common2, dashboard, history, menus, navbar, pinned, settings } satisfies PartialTexts;
