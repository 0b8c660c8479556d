import { QueryClient, QueryObserver } from "@tanstack/react-query";
import { afterEach, describe, expect, it, vi } from "vitest";
import { commandQuery, runMutation } from "./queries";

afterEach(() => {
  delete window.__corvantaBridge;
});

describe("a change that answers ok", () => {
  it("refetches a shown list once when both its row and the caller name it", async () => {
    const sent: string[] = [];
    window.__corvantaBridge = {
      label: "main", os: "linux", arch: "x86_64",
      post: (command: string) => {
        sent.push(command);
        return Promise.resolve(JSON.stringify({ ok: true, value: command === "update_item_by_id" ? "ok" : { clips: [] } }));
      },
    };
    const client = new QueryClient();
    const list = new QueryObserver(client, { queryKey: ["get_active_collection_with_clips"], queryFn: () => window.__corvantaBridge!.post("get_active_collection_with_clips") });
    const stop = list.subscribe(() => {});
    await vi.waitFor(() => expect(list.getCurrentResult().isSuccess).toBe(true));
    sent.length = 0;

    const done = await runMutation(client, "update_item_by_id", { updatedItem: { itemId: "c1", isFavorite: true } },
      { alsoInvalidates: ["get_active_collection_with_clips"] });
    await vi.waitFor(() => expect(list.getCurrentResult().isFetching).toBe(false));
    stop();

    expect(done).toBe(true);
    expect(sent).toEqual(["update_item_by_id", "get_active_collection_with_clips"]);
  });
});

describe("the clips listing", () => {
  it("is asked in its compact form and read back as records, key for key", async () => {
    const sent: string[] = [];
    const clipKeys = ["itemId", "name", "isClip", "parentId", "orderNumber"];
    const clipRows = [["b1", "Board", false, null, 0], ["c1", "Clip", true, "b1", 3]];
    window.__corvantaBridge = {
      label: "main", os: "linux", arch: "x86_64",
      post: (command: string) => {
        sent.push(command);
        return Promise.resolve(JSON.stringify({ ok: true, value: { collection: { collectionId: "k" }, tabs: [{ tabId: "t" }], clipKeys, clipRows } }));
      },
    };
    const listing = await commandQuery("get_active_collection_with_clips").queryFn();

    expect(sent).toEqual(["get_active_collection_clip_rows"]);
    expect(listing).toEqual({
      collection: { collectionId: "k" }, tabs: [{ tabId: "t" }],
      clips: [
        { itemId: "b1", name: "Board", isClip: false, parentId: null, orderNumber: 0 },
        { itemId: "c1", name: "Clip", isClip: true, parentId: "b1", orderNumber: 3 },
      ],
    });
  });

  it("answers null when no collection is selected", async () => {
    window.__corvantaBridge = {
      label: "main", os: "linux", arch: "x86_64",
      post: () => Promise.resolve(JSON.stringify({ ok: true, value: null })),
    };
    await expect(commandQuery("get_active_collection_with_clips").queryFn()).resolves.toBeNull();
  });
});
