// The Ukrainian texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./uk/backuprestore";
import calendar from "./uk/calendar";
import collections from "./uk/collections";
import common from "./uk/common";
import common2 from "./uk/common2";
import contextMenus from "./uk/contextMenus";
import dashboard from "./uk/dashboard";
import help from "./uk/help";
import history from "./uk/history";
import menus from "./uk/menus";
import navbar from "./uk/navbar";
import pinned from "./uk/pinned";
import settings from "./uk/settings";
import settings2 from "./uk/settings2";
import specialCopyPaste from "./uk/specialCopyPaste";
import templates from "./uk/templates";
import tours from "./uk/tours";

export default { backuprestore, calendar, collections, common, common2, contextMenus, dashboard, help, history, menus, navbar, pinned, settings, settings2, specialCopyPaste, templates, tours } satisfies PartialTexts;
