// The Spanish texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./esES/backuprestore";
import calendar from "./esES/calendar";
import collections from "./esES/collections";
import common from "./esES/common";
import common2 from "./esES/common2";
import dashboard from "./esES/dashboard";
import help from "./esES/help";
import history from "./esES/history";
import navbar from "./esES/navbar";
import pinned from "./esES/pinned";
import settings from "./esES/settings";
import settings2 from "./esES/settings2";
import templates from "./esES/templates";

export default { backuprestore, calendar, collections, common, common2, dashboard, help, history, navbar, pinned, settings, settings2, templates } satisfies PartialTexts;
