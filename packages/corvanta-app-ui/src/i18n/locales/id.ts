// The Indonesian texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./id/backuprestore";
import calendar from "./id/calendar";
import collections from "./id/collections";
import common from "./id/common";
import common2 from "./id/common2";
import contextMenus from "./id/contextMenus";
import dashboard from "./id/dashboard";
import help from "./id/help";
import history from "./id/history";
import menus from "./id/menus";
import navbar from "./id/navbar";
import pinned from "./id/pinned";
import settings from "./id/settings";
import settings2 from "./id/settings2";
import specialCopyPaste from "./id/specialCopyPaste";
import templates from "./id/templates";
import tours from "./id/tours";

export default { backuprestore, calendar, collections, common, common2, contextMenus, dashboard, help, history, menus, navbar, pinned, settings, settings2, specialCopyPaste, templates, tours } satisfies PartialTexts;
