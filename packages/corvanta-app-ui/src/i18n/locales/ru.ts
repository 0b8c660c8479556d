// The Russian texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./ru/backuprestore";
import calendar from "./ru/calendar";
import collections from "./ru/collections";
import common from "./ru/common";
import common2 from "./ru/common2";
import contextMenus from "./ru/contextMenus";
import dashboard from "./ru/dashboard";
import help from "./ru/help";
import history from "./ru/history";
import menus from "./ru/menus";
import navbar from "./ru/navbar";
import pinned from "./ru/pinned";
import settings from "./ru/settings";
import settings2 from "./ru/settings2";
import specialCopyPaste from "./ru/specialCopyPaste";
import templates from "./ru/templates";
import tours from "./ru/tours";

export default { backuprestore, calendar, collections, common, common2, contextMenus, dashboard, help, history, menus, navbar, pinned, settings, settings2, specialCopyPaste, templates, tours } satisfies PartialTexts;
