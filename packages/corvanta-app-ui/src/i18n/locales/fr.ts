// The French texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./fr/backuprestore";
import calendar from "./fr/calendar";
import collections from "./fr/collections";
import common from "./fr/common";
import common2 from "./fr/common2";
import contextMenus from "./fr/contextMenus";
import dashboard from "./fr/dashboard";
import help from "./fr/help";
import history from "./fr/history";
import menus from "./fr/menus";
import navbar from "./fr/navbar";
import pinned from "./fr/pinned";
import settings from "./fr/settings";
import settings2 from "./fr/settings2";
import specialCopyPaste from "./fr/specialCopyPaste";
import templates from "./fr/templates";
import tours from "./fr/tours";

export default { backuprestore, calendar, collections, common, common2, contextMenus, dashboard, help, history, menus, navbar, pinned, settings, settings2, specialCopyPaste, templates, tours } satisfies PartialTexts;
