// @vitest-environment node
import { compile } from "@tailwindcss/node";
import { describe, expect, it } from "vitest";
import { BORDER_WIDTHS, COLOR_CLASSES, COLOR_DOTS, COLORS, LAYOUT_CLASSES, MAX_WIDTH_CLASSES, colorClasses, layoutClass, maxWidthClass } from "./styles";
import { LAYOUTS, MAX_WIDTHS } from "../../entities/clips/tree";

// Every class a stored colour, border, layout or width maps to must be one
// the style build produces a rule for.
const classes = [
  ...Object.values(COLOR_CLASSES).flatMap((entry) => [entry.text, entry.border, entry.bg]),
  ...Object.values(COLOR_DOTS), ...Object.values(BORDER_WIDTHS), ...Object.values(LAYOUT_CLASSES), ...Object.values(MAX_WIDTH_CLASSES),
].flatMap((text) => text.split(" ")).filter((name) => !name.startsWith("dark:"));

const escape = (name: string) => name.replace(/[^a-zA-Z0-9_-]/g, (char) => `\\${char}`);

describe("stored style names", () => {
  it("map every allowed value, unknown ones to the defaults", () => {
    expect(COLORS.filter((color) => !COLOR_CLASSES[color] || !COLOR_DOTS[color])).toEqual([]);
    expect([...LAYOUTS, "grid-cols-1", "grid-cols-2", "grid-cols-3", "grid-cols-4"].filter((layout) => !LAYOUT_CLASSES[layout])).toEqual([]);
    expect(MAX_WIDTHS.filter((width) => !MAX_WIDTH_CLASSES[width])).toEqual([]);
    expect(colorClasses("no-such")).toBe(COLOR_CLASSES.slate);
    expect(layoutClass(null)).toBe(LAYOUT_CLASSES["flex-auto"]);
    expect(maxWidthClass("max-w-[99%]")).toBe("max-w-fit");
  });

  it("draw with classes the style build makes", async () => {
    const compiler = await compile('@import "tailwindcss";', { base: process.cwd(), onDependency: () => {} });
    const css = compiler.build(classes);
    expect(classes.filter((name) => !css.includes(`.${escape(name)}`))).toEqual([]);
  }, 30_000);
});
