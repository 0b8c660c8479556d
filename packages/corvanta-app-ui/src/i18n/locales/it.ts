// The Italian texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./it/backuprestore";
import calendar from "./it/calendar";
import collections from "./it/collections";
import common from "./it/common";
import common2 from "./it/common2";
import contextMenus from "./it/contextMenus";
import dashboard from "./it/dashboard";
import help from "./it/help";
import history from "./it/history";
import menus from "./it/menus";
import navbar from "./it/navbar";
import pinned from "./it/pinned";
import settings from "./it/settings";
import settings2 from "./it/settings2";
import specialCopyPaste from "./it/specialCopyPaste";
import templates from "./it/templates";
import tours from "./it/tours";

export default { backuprestore, calendar, collections, common, common2, contextMenus, dashboard, help, history, menus, navbar, pinned, settings, settings2, specialCopyPaste, templates, tours } satisfies PartialTexts;
