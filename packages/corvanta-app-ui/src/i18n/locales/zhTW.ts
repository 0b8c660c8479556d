// The Traditional Chinese texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./zhTW/backuprestore";
import calendar from "./zhTW/calendar";
import collections from "./zhTW/collections";
import common from "./zhTW/common";
import common2 from "./zhTW/common2";
import contextMenus from "./zhTW/contextMenus";
import dashboard from "./zhTW/dashboard";
import help from "./zhTW/help";
import history from "./zhTW/history";
import menus from "./zhTW/menus";
import navbar from "./zhTW/navbar";
import pinned from "./zhTW/pinned";
import settings from "./zhTW/settings";
import settings2 from "./zhTW/settings2";
import specialCopyPaste from "./zhTW/specialCopyPaste";
import templates from "./zhTW/templates";
import tours from "./zhTW/tours";

export default { backuprestore, calendar, collections, common, common2, contextMenus, dashboard, help, history, menus, navbar, pinned, settings, settings2, specialCopyPaste, templates, tours } satisfies PartialTexts;
