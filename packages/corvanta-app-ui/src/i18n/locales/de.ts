// The German texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./de/backuprestore";
import calendar from "./de/calendar";
import collections from "./de/collections";
import common from "./de/common";
import common2 from "./de/common2";
import contextMenus from "./de/contextMenus";
import dashboard from "./de/dashboard";
import help from "./de/help";
import history from "./de/history";
import menus from "./de/menus";
import navbar from "./de/navbar";
import pinned from "./de/pinned";
import settings from "./de/settings";
import settings2 from "./de/settings2";
import specialCopyPaste from "./de/specialCopyPaste";
import templates from "./de/templates";
import tours from "./de/tours";

export default { backuprestore, calendar, collections, common, common2, contextMenus, dashboard, help, history, menus, navbar, pinned, settings, settings2, specialCopyPaste, templates, tours } satisfies PartialTexts;
