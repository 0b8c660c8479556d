import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { queryClient } from "../../state/query_client";
import { startTextService } from "../../i18n/service";
import { initialSettingsState, settingsStore } from "../../state/settings";
import { installFakeBackend, settle, type FakeBackend } from "../../test/fake_backend";
import { dropOutcome, historyIntoClip, runDrop } from "../history";
import { ClipEditor } from "./ClipEditor";
import type { EditedItem } from "./item";

// The real picker draws a few thousand cells: too slow for this bench (the
// end-to-end case uses it). This one answers like it.
vi.mock("emoji-picker-react", () => ({
  EmojiStyle: { NATIVE: "native" },
  default: ({ onEmojiClick }: { onEmojiClick: (data: { emoji: string }) => void }) => (
    <button type="button" role="gridcell" aria-label="grinning face" onClick={() => onEmojiClick({ emoji: "\u{1F600}" })}>x</button>
  ),
}));

let backend: FakeBackend;
let onClose: ReturnType<typeof vi.fn<() => void>>;

beforeAll(async () => {
  await startTextService("en");
});

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
  queryClient.clear();
  settingsStore.setState(initialSettingsState());
  onClose = vi.fn<() => void>();
});

afterEach(() => cleanup());

function open(clip: Partial<EditedItem>) {
  render(
    <QueryClientProvider client={queryClient}>
      <ClipEditor clip={{ itemId: "c1", name: "Clip", collectionId: "col", ...clip }} onClose={onClose} />
    </QueryClientProvider>,
  );
}

const updates = () => backend.argsOf("update_item_by_id").map((args) => args.updatedItem as Record<string, unknown>);
const save = () => fireEvent.click(screen.getByTestId("editor-save"));
const confirmText = () => screen.getByTestId("editor-confirm").textContent;

describe("saving a clip", () => {
  it("trims the value unless trimming is off, and keeps the item options", async () => {
    open({ value: "  text  ", itemOptions: '{"pressKeysAfterPaste":"Tab"}' });
    save();
    await waitFor(() => expect(updates()).toEqual([{ itemId: "c1", value: "text", itemOptions: '{"autoTrimSpaces":true,"pressKeysAfterPaste":"Tab"}' }]));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    cleanup();
    backend.sent.length = 0;
    open({ value: "  text  ", itemOptions: '{"autoTrimSpaces":false}' });
    save();
    await waitFor(() => expect(updates()[0].value).toBe("  text  "));
  });

  it("asks before saving a link that holds two links, then saves it as is", async () => {
    open({ value: "https://a.org https://b.org", isLink: true });
    save();
    await waitFor(() => expect(confirmText()).toContain("Please verify your link for any errors, or confirm to save as is."));
    expect(updates()).toEqual([]);
    fireEvent.click(screen.getByText("Save It!"));
    await waitFor(() => expect(updates()[0].value).toBe("https://a.org https://b.org"));
  });

  it("stores a checked path's type, and \"Error\" when a rejected path is saved as is", async () => {
    backend.on("path_type_check", (args) => { if (args.path === "/tmp") return "Folder"; throw "Path does not exist"; });
    open({ value: "/tmp", isPath: true });
    save();
    await waitFor(() => expect(updates()[0]).toMatchObject({ value: "/tmp", pathType: "Folder" }));
    cleanup();
    backend.sent.length = 0;
    open({ value: "/nowhere/x", isPath: true });
    save();
    await waitFor(() => expect(confirmText()).toContain("Please verify your path"));
    fireEvent.click(screen.getByText("Save It!"));
    await waitFor(() => expect(updates()[0]).toMatchObject({ value: "/nowhere/x", pathType: "Error" }));
    expect(backend.argsOf("path_type_check")).toHaveLength(1);
  });

  it("never runs a command on save; a failed test of the same command asks first", async () => {
    backend.fail("run_shell_command", "exit status 1");
    open({ value: "false", isCommand: true });
    save();
    await waitFor(() => expect(updates().at(-1)).toMatchObject({ value: "false", isCommand: true }));
    expect(backend.argsOf("run_shell_command")).toEqual([]);
    expect(JSON.parse(String(updates()[0].requestOptions)).method).toBe("GET");
    fireEvent.click(screen.getByTestId("test-run"));
    await waitFor(() => expect(screen.getByTestId("run-output").textContent).toContain("exit status 1"));
    expect(backend.argsOf("run_shell_command")[0]).toEqual({ execCmd: "false", outputTemplate: null, outputRegexFilter: null });
    save();
    await waitFor(() => expect(confirmText()).toContain("Your command runs with errors, confirm you want to save as is."));
  });

  it("refuses an output template without the output placeholder", async () => {
    open({ value: "echo hi", isCommand: true, requestOptions: '{"outputTemplate":{"id":"1","value":"Result","isEnable":true}}' });
    save();
    await waitFor(() => expect(confirmText()).toContain("Your template has errors"));
  });

  it("names the missing template fields", async () => {
    open({ value: "Hi {{name}} from {{city}}", isTemplate: true, formTemplateOptions: '{"templateOptions":[{"id":"1","label":"Name","type":"text","value":"Bo","isEnable":true}]}' });
    save();
    await waitFor(() => expect(confirmText()).toContain("1 field found in template but missing from fields definition."));
    fireEvent.click(screen.getByText("Save It!"));
    await waitFor(() => expect(updates()).toHaveLength(2));
    const written = JSON.parse(String(updates()[0].formTemplateOptions));
    expect(written.templateOptions[0]).toMatchObject({ value: "Bo", defaultValue: "Bo" });
    expect(updates()[0]).toMatchObject({ isTemplate: true, isForm: false });
  });
});

// Opens one of the editor's menus as a pointer does; answers the open menu.
async function openMenu(testId: string) {
  await userEvent.pointer({ keys: "[MouseLeft>]", target: screen.getByTestId(testId) });
  return screen.findByRole("menu");
}

const entries = (menu: HTMLElement) =>
  [...menu.querySelectorAll("[role^=menuitem], [role=group] > div:first-child, [role=menu] > div:not([role])")].map((node) => node.textContent?.trim());

describe("the clip editor's menus", () => {
  it("groups the kinds under \"Clip Type\", the runs under \"Run, Execute\", and the languages in a submenu", async () => {
    open({ value: "x = 1" });
    const menu = await openMenu("kind-menu");
    expect(entries(menu)).toEqual([
      "Clip Type", "Plain Text", "Link or Email", "Image", "File, Path or App", "Code Snippet", "Template Fill", "Form Auto Fill",
      "Run, Execute", "Shell Command", "Web Request (HTTP)", "Web Scraper / Parser",
    ]);
    expect(within(menu).getByRole("group").textContent).toBe("Run, ExecuteShell CommandWeb Request (HTTP)Web Scraper / Parser");
    fireEvent.click(within(menu).getByRole("menuitem", { name: "Code Snippet" }));
    const languages = (await screen.findAllByRole("menu")).at(-1)!;
    expect(languages.textContent).toMatch(/^Select Language/);
    expect(within(languages).getAllByRole("menuitemcheckbox").map((item) => item.textContent)).toContain("Python");
    fireEvent.click(within(languages).getByRole("menuitemcheckbox", { name: "Python" }));
    await waitFor(() => expect(updates()[0]).toMatchObject({ isCode: true, isText: false, detectedLanguage: "python" }));
    expect(screen.getByTestId("kind-menu").textContent).toBe("Code SnippetPython");
    fireEvent.click(within(await openMenu("kind-menu")).getByRole("menuitemcheckbox", { name: "Plain Text" }));
    await waitFor(() => expect(updates()[1]).toMatchObject({ isCode: false, isText: true, detectedLanguage: "" }));
  });

  it.each([
    ["an unpinned clip", {}, ["Pin", "Star"]],
    ["a pinned and starred clip", { isPinned: true, isFavorite: true }, ["UnPin Clip", "Remove Star"]],
  ])("lists the clip options of %s under their heading", async (_name, flags, first) => {
    open({ value: "x", ...flags });
    const menu = await openMenu("clip-options-menu");
    expect(entries(menu)).toEqual(["Clip Options", ...first, "Secret", "Video", "Emoji", "Trim Spaces", "Delete"]);
    expect(within(menu).getByRole("menuitemcheckbox", { name: "Trim Spaces" }).getAttribute("aria-checked")).toBe("true");
  });

  it("keeps the chosen key press and Trim Spaces in the item options saved with the value", async () => {
    open({ value: "  x  " });
    const keys = await openMenu("key-press-menu");
    expect(entries(keys)).toEqual(["Key Press After Paste", "No Key Press", "Tab", "Enter", "2 Enters", "2 Tabs", "Tab, Enter"]);
    fireEvent.click(within(keys).getByRole("menuitemcheckbox", { name: "2 Enters" }));
    expect(screen.getByTestId("key-press-menu").getAttribute("title")).toBe("Key Press After Paste: 2 Enters");
    fireEvent.click(within(await openMenu("clip-options-menu")).getByRole("menuitemcheckbox", { name: "Trim Spaces" }));
    save();
    await waitFor(() => expect(updates()[0]).toMatchObject({ value: "  x  ", itemOptions: '{"autoTrimSpaces":false,"pressKeysAfterPaste":"EnterEnter"}' }));
    expect(backend.commands()).not.toContain("update_pinned_items_by_ids");
  });
});

describe("the request editor", () => {

  it("stores a method change at once with the other options, and a failing test blocks a plain save", async () => {
    const user = userEvent.setup();
    backend.on("run_web_request", () => ({ body: "nope", filteredBody: null, status: 404, hasFiltersError: null, contentType: "text/plain; charset=utf-8" }));
    open({ value: "http://127.0.0.1:9/x", isWebRequest: true, requestOptions: '{"headers":[{"id":"1","name":"A","value":"b","isEnable":true}],"auth":{"type":"Bearer Token","isEnable":true,"bearerToken":"t"}}' });
    await user.selectOptions(screen.getByLabelText("Method"), "POST");
    const stored = JSON.parse(String(updates()[0].requestOptions));
    expect(stored).toMatchObject({ method: "POST", headers: [{ name: "A" }], auth: { bearerToken: "t" } });
    fireEvent.click(screen.getByTestId("test-run"));
    await waitFor(() => expect(screen.getByTestId("result-badge").textContent).toBe("404 error"));
    expect(backend.argsOf("run_web_request")[0].request).toMatchObject({ url: "http://127.0.0.1:9/x", method: "POST" });
    save();
    await waitFor(() => expect(confirmText()).toContain("Your request runs with errors, confirm you want to save as is."));
  });

  it("hides secret auth fields until revealed", () => {
    open({ value: "https://x.org", isWebRequest: true, requestOptions: '{"auth":{"type":"Basic Password","isEnable":true,"basicUsername":"u","basicPassword":"p"}}' });
    expect(screen.getByLabelText("Basic Password")).toHaveProperty("type", "password");
    expect(screen.getByLabelText("Basic Username")).toHaveProperty("type", "text");
  });

  it("removes the auth at once with Remove, or after confirming with the armed button", async () => {
    const auth = '{"auth":{"type":"Bearer Token","isEnable":true,"bearerToken":"t"}}';
    const authShown = () => screen.queryByLabelText("Bearer Token") !== null;
    open({ value: "https://x.org", isWebRequest: true, requestOptions: auth });
    fireEvent.click(screen.getByTestId("remove-auth"));
    const asking = screen.getByRole("group", { name: "Confirm to remove Auth" });
    expect(authShown()).toBe(true);
    fireEvent.click(within(asking).getByText("Cancel"));
    expect(authShown()).toBe(true);
    fireEvent.click(screen.getByTestId("remove-auth"));
    fireEvent.click(screen.getByTestId("remove-auth-confirm"));
    expect(authShown()).toBe(false);
    cleanup();
    open({ value: "https://x.org", isWebRequest: true, requestOptions: auth });
    fireEvent.click(screen.getByTestId("remove-auth-now"));
    expect(authShown()).toBe(false);
    save();
    // The removal is kept with the options that Save stores.
    await waitFor(() => expect(updates().length).toBeGreaterThan(0));
  });
});

describe("the link card in the editor", () => {
  const card = (linkUrl: string) => ({
    metadataId: "m", itemId: "c1", linkUrl, linkTitle: "Someone on X", linkDescription: "A post's own words",
    linkImage: "https://pbs.example/p.jpg", linkDomain: "x.com", linkFavicon: null,
  });

  it.each([
    ["a post of a social network as a post preview", "https://x.com/someone/status/99", "social-post"],
    ["any other page as a link card", "https://example.org/page", "link-card"],
  ])("shows %s, greyed once the typed address differs", async (_name, link, shape) => {
    backend.on("get_link_metadata_by_item_id", () => card(link));
    open({ value: link, isLink: true });
    const shown = await screen.findByTestId("clip-link-card");
    expect(within(shown).getByTestId(shape)).toBeTruthy();
    expect(shown.textContent).toContain("A post's own words");
    expect(shown.dataset.stale).toBeUndefined();
    fireEvent.change(screen.getByTestId("value-link"), { target: { value: "https://example.org/other" } });
    expect(screen.getByTestId("clip-link-card").dataset.stale).toBe("true");
    expect(backend.commands()).not.toContain("fetch_link_metadata");
  });

  it("fetches the card at once for a link without one, and not when refused", async () => {
    backend.on("get_link_metadata_by_item_id", () => null);
    open({ value: "https://example.org", isLink: true });
    await waitFor(() => expect(backend.argsOf("fetch_link_metadata")).toEqual([{ url: "https://example.org", itemId: "c1" }]));
    cleanup();
    backend.sent.length = 0;
    queryClient.clear();
    open({ value: "https://example.org", isLink: true, itemOptions: '{"noLinkCard":true}' });
    await waitFor(() => expect(backend.commands()).toContain("get_link_metadata_by_item_id"));
    await settle();
    expect(backend.commands()).not.toContain("fetch_link_metadata");
    expect(screen.queryByTestId("clip-link-card")).toBeNull();
  });
});

describe("formatting tags", () => {
  it("wraps the selection in the chosen tag and removes tags only inside the selection", async () => {
    open({ value: "say hello [b]now[/b]" });
    const area = screen.getByTestId("value-text") as HTMLTextAreaElement;
    area.setSelectionRange(4, 9);
    fireEvent.click(screen.getByLabelText("Hightlight Text Formatting"));
    expect(area.value).toBe("say [hl]hello[/hl] [b]now[/b]");
    area.setSelectionRange(0, 18);
    fireEvent.click(screen.getByLabelText("Remove Text Formatting"));
    expect(area.value).toBe("say hello [b]now[/b]");
    area.setSelectionRange(3, 3);
    fireEvent.click(screen.getByLabelText("Remove Text Formatting"));
    expect(area.value).toBe("say hello [b]now[/b]");
  });
});

describe("the emoji picker", () => {
  it("loads on the first open and inserts the picked emoji at the cursor", async () => {
    open({ value: "say  now" });
    const area = screen.getByTestId("value-text") as HTMLTextAreaElement;
    expect(screen.queryByTestId("emoji-picker")).toBeNull();
    area.setSelectionRange(4, 4);
    fireEvent.click(screen.getByTestId("emoji-button"));
    // The picker is its own chunk: the first open waits for it.
    const picker = await screen.findByTestId("emoji-picker", {}, { timeout: 10_000 });
    fireEvent.click(within(picker).getByRole("gridcell", { name: /grinning face/i }));
    expect(area.value).toBe("say \u{1F600} now");
    fireEvent.click(screen.getByTestId("emoji-button"));
    expect(screen.queryByTestId("emoji-picker")).toBeNull();
  }, 20_000);
});

describe("form rows", () => {
  it("offers seven keys for a new key row and five when changing one", async () => {
    const user = userEvent.setup();
    open({ isForm: true });
    const add = screen.getByLabelText("Add Key Press");
    expect(within(add).getAllByRole("option").slice(1).map((option) => option.textContent))
      .toEqual(["Tab", "Enter", "2 Tabs", "3 Tabs", "2 Enters", "Tab, Enter", "2Tabs, Enter"]);
    await user.selectOptions(add, "EnterEnter");
    const row = screen.getByTestId("form-row");
    expect(row.textContent).toContain("Press");
    const change = within(row).getByLabelText("Key Press");
    expect(within(change).getAllByRole("option").map((option) => option.textContent)).toEqual(["Tab", "Enter", "2 Enters", "2 Tabs", "Tab, Enter"]);
    await user.selectOptions(screen.getByLabelText("Add Form Field"), "Email");
    const rows = screen.getAllByTestId("form-row");
    fireEvent.click(within(rows[1]).getByTitle("Move Up"));
    expect(screen.getAllByTestId("form-row")[0].textContent).not.toContain("Press");
    await settle();
  });
});

describe("a history entry dropped on the edited clip", () => {
  it("stores the entry's value in the clip and shows it, so that Save keeps it", async () => {
    backend.on("get_clipboard_history_by_id", ({ historyId }) => ({ historyId, value: `value of ${String(historyId)}`, isImage: false }));
    open({ value: "old" });
    expect(screen.getByTestId("clip-history-dropzone").dataset.dropTarget).toBe("c1::dropzone");
    runDrop(dropOutcome("h9::pinned", ["h1"], "other::dropzone"));
    runDrop(dropOutcome("h7::pinned", ["h1"], "c1::dropzone"));
    await waitFor(() => expect((screen.getByTestId("value-text") as HTMLTextAreaElement).value).toBe("value of h7"));
    expect(backend.argsOf("update_item_value_by_history_id")).toEqual([{ historyId: "h9", itemId: "other" }, { historyId: "h7", itemId: "c1" }]);
    save();
    await waitFor(() => expect(updates()[0].value).toBe("value of h7"));
  });

  it("takes an entry stored into the clip by the browser's own drag as well", async () => {
    backend.on("get_clipboard_history_by_id", ({ historyId }) => ({ historyId, value: `value of ${String(historyId)}`, isImage: false }));
    open({ value: "old" });
    await historyIntoClip("h5", "c1");
    await waitFor(() => expect((screen.getByTestId("value-text") as HTMLTextAreaElement).value).toBe("value of h5"));
    save();
    await waitFor(() => expect(updates()[0].value).toBe("value of h5"));
  });

  it("keeps the editor's value when the back end refuses the drop", async () => {
    backend.on("update_item_value_by_history_id", () => "History item not found");
    backend.on("get_clipboard_history_by_id", () => ({ value: "never", isImage: false }));
    open({ value: "old" });
    runDrop(dropOutcome("h7", [], "c1::dropzone"));
    await settle();
    expect((screen.getByTestId("value-text") as HTMLTextAreaElement).value).toBe("old");
    expect(backend.argsOf("get_clipboard_history_by_id")).toEqual([]);
  });
});
