import { cleanup, render } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { DataText, Text } from "./Text";
import { BUNDLED_NAMESPACES, loadEnglishScreens } from "./locales/en";
import { startTextService, texts } from "./service";

beforeAll(async () => {
  await startTextService("en");
});

afterEach(async () => {
  cleanup();
  await texts.changeLanguage("en");
});

const shown = (node: React.ReactNode) => render(<>{node}</>).container.textContent;

describe("Text keys", () => {
  it("accepts the keys English has in the namespace and rejects others at type-check time", () => {
    expect(shown(<Text k="Copied" />)).toBe("Copied");
    expect(shown(<Text ns="settings" k="Small" />)).toBe("Small");
    expect(shown(<Text ns="navbar" k="Theme:::Dark" />)).toBe("Dark");
    // @ts-expect-error: English has no such text, so the type check fails
    expect(shown(<Text k="No such text anywhere" />)).toBe("No such text anywhere");
    // @ts-expect-error: the text exists, but in another namespace than the one looked up
    expect(shown(<Text ns="pinned" k="Copied" />)).toBe("Copied");
  });

  it("shows the screens' texts, loaded apart from the bundle, in English and in another language", async () => {
    expect(BUNDLED_NAMESPACES).not.toContain("settings");
    expect((await loadEnglishScreens()).templates.globalTemplatesTitle).toBe("Global Templates");
    expect(shown(<Text ns="templates" k="globalTemplatesTitle" />)).toBe("Global Templates");
    await texts.changeLanguage("de");
    expect(shown(<Text ns="dashboard" k="Created" />)).toBe("Erstellt");
    expect(shown(<Text ns="templates" k="globalTemplatesTitle" />)).toBe("Globale Vorlagen");
    // A text the language lacks: the English text, not the key.
    texts.getResourceBundle("de", "templates").globalTemplatesTitle = undefined;
    expect(shown(<Text ns="templates" k="globalTemplatesTitle" />)).toBe("Global Templates");
  });

  it("shows a value from data translated where it matches a text and as it is otherwise", () => {
    expect(shown(<DataText ns="dashboard" value="Created" />)).toBe("Created");
    expect(shown(<DataText ns="dashboard" value="javascript" />)).toBe("javascript");
    expect(shown(<DataText value="<b>not markup</b> {{count}}" />)).toBe("<b>not markup</b> {{count}}");
  });

  it.each([
    ["en", [1, 2, 5], ["1 second", "2 seconds", "5 seconds"]],
    ["ru", [1, 3, 5, 21], ["1 секунда", "3 секунды", "5 секунд", "21 секунда"]],
    ["ja", [1, 2], ["1 秒", "2 秒"]],
  ])("chooses the plural form of %s by the count", async (language, counts, expected) => {
    await texts.changeLanguage(language);
    expect(counts.map((count) => shown(<Text ns="navbar" k="{{count}} seconds" count={count} />))).toEqual(expected);
  });

  it("takes the count for the plural form from the values too", async () => {
    await texts.changeLanguage("de");
    expect(shown(<Text ns="history" k="+{{count}} lines" values={{ count: 1 }} />)).toBe("+1 Zeile");
    expect(shown(<Text ns="history" k="+{{count}} lines" values={{ count: 4 }} />)).toBe("+4 Zeilen");
  });
});
