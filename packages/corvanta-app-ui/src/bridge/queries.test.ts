import { QueryClient, QueryObserver } from "@tanstack/react-query";
import { afterEach, describe, expect, it, vi } from "vitest";
import { runMutation } from "./queries";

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
