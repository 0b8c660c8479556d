// The Traditional Chinese texts, one file per namespace; a missing text falls back to English.
import type { PartialTexts } from "../texts";
import backuprestore from "./zhTW/backuprestore";
import calendar from "./zhTW/calendar";
import collections from "./zhTW/collections";
import common from "./zhTW/common";
import common2 from "./zhTW/common2";
import dashboard from "./zhTW/dashboard";
import help from "./zhTW/help";
import history from "./zhTW/history";
import navbar from "./zhTW/navbar";
import pinned from "./zhTW/pinned";
import settings from "./zhTW/settings";
import settings2 from "./zhTW/settings2";
import templates from "./zhTW/templates";

export default { backuprestore, calendar, collections, common, common2, dashboard, help, history, navbar, pinned, settings, settings2, templates } satisfies PartialTexts;
