// The Indonesian texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./id/backuprestore";
import calendar from "./id/calendar";
import collections from "./id/collections";
import common from "./id/common";
import common2 from "./id/common2";
import dashboard from "./id/dashboard";
import help from "./id/help";
import history from "./id/history";
import navbar from "./id/navbar";
import pinned from "./id/pinned";
import settings from "./id/settings";
import settings2 from "./id/settings2";
import templates from "./id/templates";

export default { backuprestore, calendar, collections, common, common2, dashboard, help, history, navbar, pinned, settings, settings2, templates } satisfies PartialTexts;
