import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { startTextService, texts } from "../../i18n/service";
import { Switch } from "./ui";

beforeAll(async () => {
  await startTextService("en");
});

afterEach(async () => {
  cleanup();
  await texts.changeLanguage("en");
});

describe("an editor's switch", () => {
  it.each([
    ["en", undefined, "Enable / Disable"],
    ["de", undefined, "Aktivieren / deaktivieren"],
    ["de", "Own title", "Own title"],
  ])("is titled in %s (given %s) as %s", async (language, given, expected) => {
    await texts.changeLanguage(language);
    render(<Switch on onChange={() => {}} title={given} />);
    expect(screen.getByRole("switch").getAttribute("title")).toBe(expected);
  });
});
