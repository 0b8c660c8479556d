// The Russian texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./ru/backuprestore";
import calendar from "./ru/calendar";
import collections from "./ru/collections";
import common from "./ru/common";
import common2 from "./ru/common2";
import dashboard from "./ru/dashboard";
import help from "./ru/help";
import history from "./ru/history";
import navbar from "./ru/navbar";
import pinned from "./ru/pinned";
import settings from "./ru/settings";
import settings2 from "./ru/settings2";
import templates from "./ru/templates";

export default { backuprestore, calendar, collections, common, common2, dashboard, help, history, navbar, pinned, settings, settings2, templates } satisfies PartialTexts;
