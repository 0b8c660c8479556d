// The Simplified Chinese texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./zhCN/backuprestore";
import calendar from "./zhCN/calendar";
import collections from "./zhCN/collections";
import common from "./zhCN/common";
import common2 from "./zhCN/common2";
import contextMenus from "./zhCN/contextMenus";
import dashboard from "./zhCN/dashboard";
import help from "./zhCN/help";
import history from "./zhCN/history";
import menus from "./zhCN/menus";
import navbar from "./zhCN/navbar";
import pinned from "./zhCN/pinned";
import settings from "./zhCN/settings";
import settings2 from "./zhCN/settings2";
import specialCopyPaste from "./zhCN/specialCopyPaste";
import templates from "./zhCN/templates";
import tours from "./zhCN/tours";

export default { backuprestore, calendar, collections, common, common2, contextMenus, dashboard, help, history, menus, navbar, pinned, settings, settings2, specialCopyPaste, templates, tours } satisfies PartialTexts;
