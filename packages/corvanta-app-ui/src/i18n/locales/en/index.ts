// The English texts, one file per namespace: the keys of every language and
// the fallback of all. Most keys are the English text itself; ":::" separates
// a parent from a child. The namespaces every page shows at once are part of
// the bundle; the screens' own (settings, menus, tours...) load as one chunk
// when a page first needs them, so that the quick-paste page stays small.
import type { Texts } from "../../texts";
import calendar from "./calendar";
import common from "./common";
import common2 from "./common2";
import history from "./history";
import pinned from "./pinned";
import type screens from "./screens";

export const english = { calendar, common, common2, history, pinned } satisfies Partial<Texts>;

export type BundledNamespace = keyof typeof english;
// Taken before the text service starts: it adds the loaded namespaces to the object.
export const BUNDLED_NAMESPACES = Object.keys(english) as BundledNamespace[];

export const loadEnglishScreens = () => import("./screens").then((module) => module.default);

export type EnglishTexts = typeof english & typeof screens;
