// The Dutch texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./nl/backuprestore";
import calendar from "./nl/calendar";
import collections from "./nl/collections";
import common from "./nl/common";
import common2 from "./nl/common2";
import contextMenus from "./nl/contextMenus";
import dashboard from "./nl/dashboard";
import help from "./nl/help";
import history from "./nl/history";
import menus from "./nl/menus";
import navbar from "./nl/navbar";
import pinned from "./nl/pinned";
import settings from "./nl/settings";
import settings2 from "./nl/settings2";
import specialCopyPaste from "./nl/specialCopyPaste";
import templates from "./nl/templates";
import tours from "./nl/tours";

export default { backuprestore, calendar, collections, common, common2, contextMenus, dashboard, help, history, menus, navbar, pinned, settings, settings2, specialCopyPaste, templates, tours } satisfies PartialTexts;
