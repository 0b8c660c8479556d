// The Turkish texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./tr/backuprestore";
import calendar from "./tr/calendar";
import collections from "./tr/collections";
import common from "./tr/common";
import common2 from "./tr/common2";
import contextMenus from "./tr/contextMenus";
import dashboard from "./tr/dashboard";
import help from "./tr/help";
import history from "./tr/history";
import menus from "./tr/menus";
import navbar from "./tr/navbar";
import pinned from "./tr/pinned";
import settings from "./tr/settings";
import settings2 from "./tr/settings2";
import specialCopyPaste from "./tr/specialCopyPaste";
import templates from "./tr/templates";
import tours from "./tr/tours";

export default { backuprestore, calendar, collections, common, common2, contextMenus, dashboard, help, history, menus, navbar, pinned, settings, settings2, specialCopyPaste, templates, tours } satisfies PartialTexts;
