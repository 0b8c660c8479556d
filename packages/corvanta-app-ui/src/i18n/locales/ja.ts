// The Japanese texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./ja/backuprestore";
import calendar from "./ja/calendar";
import collections from "./ja/collections";
import common from "./ja/common";
import common2 from "./ja/common2";
import contextMenus from "./ja/contextMenus";
import dashboard from "./ja/dashboard";
import help from "./ja/help";
import history from "./ja/history";
import menus from "./ja/menus";
import navbar from "./ja/navbar";
import pinned from "./ja/pinned";
import settings from "./ja/settings";
import settings2 from "./ja/settings2";
import specialCopyPaste from "./ja/specialCopyPaste";
import templates from "./ja/templates";
import tours from "./ja/tours";

export default { backuprestore, calendar, collections, common, common2, contextMenus, dashboard, help, history, menus, navbar, pinned, settings, settings2, specialCopyPaste, templates, tours } satisfies PartialTexts;
