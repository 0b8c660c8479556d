// The Simplified Chinese texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./zhCN/backuprestore";
import calendar from "./zhCN/calendar";
import collections from "./zhCN/collections";
import common from "./zhCN/common";
import common2 from "./zhCN/common2";
import dashboard from "./zhCN/dashboard";
import help from "./zhCN/help";
import history from "./zhCN/history";
import navbar from "./zhCN/navbar";
import pinned from "./zhCN/pinned";
import settings from "./zhCN/settings";
import settings2 from "./zhCN/settings2";
import templates from "./zhCN/templates";

export default { backuprestore, calendar, collections, common, common2, dashboard, help, history, navbar, pinned, settings, settings2, templates } satisfies PartialTexts;
