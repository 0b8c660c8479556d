// The English texts, one file per namespace: the keys of every language and
// the fallback of all. Most keys are the English text itself; ":::" separates
// a parent from a child.
import type { Texts } from "../../texts";
import backuprestore from "./backuprestore";
import calendar from "./calendar";
import collections from "./collections";
import common from "./common";
import common2 from "./common2";
import contextMenus from "./contextMenus";
import dashboard from "./dashboard";
import help from "./help";
import history from "./history";
import menus from "./menus";
import navbar from "./navbar";
import pinned from "./pinned";
import settings from "./settings";
import settings2 from "./settings2";
import specialCopyPaste from "./specialCopyPaste";
import templates from "./templates";
import tours from "./tours";
import updater from "./updater";

export const english = {
  backuprestore, calendar, collections, common, common2, contextMenus, dashboard, help, history, menus, navbar, pinned,
  settings, settings2, specialCopyPaste, templates, tours, updater,
} satisfies Texts;

export type EnglishTexts = typeof english;
