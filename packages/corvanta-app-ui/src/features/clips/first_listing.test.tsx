// The clips listing the main page asks for as it starts: the dashboard's
// first listing takes it, unless something newer is known by then.
import { cleanup, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { commandQuery, invalidateAfter } from "../../bridge/queries";
import { startTextService } from "../../i18n/service";
import { askClipsEarly } from "../../state/early_clips";
import { invalidateCommand, queryClient } from "../../state/query_client";
import { settle, type FakeBackend } from "../../test/fake_backend";
import { board, clip, tab } from "../../test/clip_items";
import { freshDashboard, renderDashboard } from "./test_dashboard";
import type { Tab } from "../../bridge/records.generated";
import type { ClipItem } from "../../entities/clips/tree";

const DEMO = { tabs: [tab("t1", 0, { tabName: "Main" })], clips: [board("A", 0, { name: "Work" }), clip("a1", "A", 0, { name: "Greeting" })] };

let backend: FakeBackend;
// What the back end holds: null is no collection at all.
let stored: { tabs: Tab[]; clips: ClipItem[] } | null = DEMO;
const asked = () => backend.commands().filter((command) => command === "get_active_collection_clip_rows").length;

beforeAll(async () => { await startTextService("en"); });
beforeEach(() => {
  stored = DEMO;
  backend = freshDashboard(() => stored ?? DEMO);
  backend.on("get_active_collection_with_clips", () => stored && { collection: { collectionId: "c1" }, ...stored });
});
afterEach(cleanup);

async function cardsShown() {
  await waitFor(() => expect(screen.getAllByTestId("board-name").map((node) => node.textContent)).toEqual(["Work"]));
  return screen.getAllByTestId("clip-name").map((node) => node.textContent);
}

describe("the clips listing asked as the page starts", () => {
  it("is the dashboard's first listing; a later one asks again", async () => {
    askClipsEarly();
    askClipsEarly();
    await settle();
    expect(asked()).toBe(1);
    renderDashboard();
    expect(await cardsShown()).toEqual(["Greeting"]);
    expect(asked()).toBe(1);

    stored = { ...DEMO, clips: [...DEMO.clips, clip("a2", "A", 1, { name: "Address" })] };
    invalidateAfter(queryClient, "create_item");
    await waitFor(() => expect(screen.getAllByTestId("clip-name").map((node) => node.textContent)).toEqual(["Greeting", "Address"]));
    expect(asked()).toBe(2);
  });

  // A first start: the page asks before its collection is there (or while
  // it is empty); the collection then appears, and the page learns of it
  // before the dashboard mounts (the back end's clips event marks the
  // listing stale as `clipsEvent` does).
  const clipsEvent = () => void invalidateCommand("get_active_collection_with_clips");
  it.each([
    ["no collection, then the back end's clips event", null, clipsEvent],
    ["an empty collection, then the back end's clips event", { tabs: [], clips: [] }, clipsEvent],
    ["no collection, then a change made through this page", null, () => invalidateAfter(queryClient, "create_item")],
  ])("%s: the dashboard draws the boards and cards", async (_, first, learn) => {
    stored = first;
    askClipsEarly();
    await settle();
    stored = DEMO;
    learn();
    renderDashboard();
    expect(await cardsShown()).toEqual(["Greeting"]);
  });

  it("is not what another screen reads first (the clip editor), nor the dashboard after it", async () => {
    askClipsEarly();
    await settle();
    // Changed behind the page's back before any screen read the listing.
    stored = { ...DEMO, clips: [DEMO.clips[0], clip("a1", "A", 0, { name: "Renamed" })] };
    const editors = await queryClient.fetchQuery(commandQuery("get_active_collection_with_clips"));
    expect(editors?.clips.map((item) => item.name)).toEqual(["Work", "Renamed"]);
    renderDashboard();
    expect(await cardsShown()).toEqual(["Renamed"]);
  });
});
