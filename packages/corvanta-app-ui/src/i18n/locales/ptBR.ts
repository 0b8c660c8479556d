// The Brazilian Portuguese texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./ptBR/backuprestore";
import calendar from "./ptBR/calendar";
import collections from "./ptBR/collections";
import common from "./ptBR/common";
import common2 from "./ptBR/common2";
import contextMenus from "./ptBR/contextMenus";
import dashboard from "./ptBR/dashboard";
import help from "./ptBR/help";
import history from "./ptBR/history";
import menus from "./ptBR/menus";
import navbar from "./ptBR/navbar";
import pinned from "./ptBR/pinned";
import settings from "./ptBR/settings";
import settings2 from "./ptBR/settings2";
import specialCopyPaste from "./ptBR/specialCopyPaste";
import templates from "./ptBR/templates";
import tours from "./ptBR/tours";

export default { backuprestore, calendar, collections, common, common2, contextMenus, dashboard, help, history, menus, navbar, pinned, settings, settings2, specialCopyPaste, templates, tours } satisfies PartialTexts;
