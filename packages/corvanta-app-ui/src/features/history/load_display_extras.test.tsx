// The highlighter and the link previews load with the first row that needs
// them, not with the list: most histories start with plain text.
import { cleanup, render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { settle } from "../../test/fake_backend";
import { DisplayExtrasContext } from "./display_extras";
import { CodeBody, LinkedText } from "./EntryBody";
import { useLoadedDisplayExtras } from "./load_display_extras";

const { loads } = vi.hoisted(() => ({ loads: vi.fn() }));
vi.mock("./CodeHighlight", () => {
  loads();
  return { CodeHighlight: ({ code }: { code: string }) => <pre data-testid="highlighted">{code}</pre>, loadExtraGrammars: async () => {} };
});
vi.mock("./LinkHoverPreview", () => ({ LinkWithPreview: ({ children }: { children: ReactNode }) => <span data-testid="previewed">{children}</span> }));

function Rows({ children }: { children: ReactNode }) {
  return <DisplayExtrasContext value={useLoadedDisplayExtras()}>{children}</DisplayExtrasContext>;
}

afterEach(cleanup);

describe("the display extras", () => {
  it("stay unloaded while the rows show plain text and links without previews", async () => {
    render(<Rows><LinkedText text="plain words" links={[]} term="" preview="h1" /><LinkedText text="see a.io" links={["a.io"]} term="" /></Rows>);
    await settle();
    expect(loads).not.toHaveBeenCalled();
  });

  it("load once, with the first row that needs them", async () => {
    render(<Rows><LinkedText text="see a.io" links={["a.io"]} term="" preview="h1" /></Rows>);
    expect((await screen.findByTestId("previewed")).textContent).toBe("a.io");
    cleanup();
    render(<Rows><CodeBody code="let a = 1;" language="rust" term="" wrapped={false} /></Rows>);
    expect((await screen.findByTestId("highlighted")).textContent).toBe("let a = 1;");
    expect(loads).toHaveBeenCalledTimes(1);
  });
});
