// The Spanish texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./esES/backuprestore";
import calendar from "./esES/calendar";
import collections from "./esES/collections";
import common from "./esES/common";
import common2 from "./esES/common2";
import contextMenus from "./esES/contextMenus";
import dashboard from "./esES/dashboard";
import help from "./esES/help";
import history from "./esES/history";
import menus from "./esES/menus";
import navbar from "./esES/navbar";
import pinned from "./esES/pinned";
import settings from "./esES/settings";
import settings2 from "./esES/settings2";
import specialCopyPaste from "./esES/specialCopyPaste";
import templates from "./esES/templates";
import tours from "./esES/tours";

export default { backuprestore, calendar, collections, common, common2, contextMenus, dashboard, help, history, menus, navbar, pinned, settings, settings2, specialCopyPaste, templates, tours } satisfies PartialTexts;
