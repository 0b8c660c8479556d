// The English texts of the screens' own namespaces, loaded as one chunk.
import type { Texts } from "../../../texts";
import backuprestore from "./backuprestore";
import collections from "./collections";
import contextMenus from "./contextMenus";
import dashboard from "./dashboard";
import help from "./help";
import menus from "./menus";
import navbar from "./navbar";
import settings from "./settings";
import settings2 from "./settings2";
import specialCopyPaste from "./specialCopyPaste";
import templates from "./templates";
import tours from "./tours";
import updater from "./updater";

export default {
  backuprestore, collections, contextMenus, dashboard, help, menus, navbar, settings, settings2, specialCopyPaste, templates,
  tours, updater,
} satisfies Partial<Texts>;
