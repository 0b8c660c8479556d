import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { emitTo, invoke, listen, windowLabel } from "./index";
import { NATIVE_EVENT } from "./native";

type Sent = { command: string; args: unknown };

let sent: Sent[];
let replies: Map<string, string>;

beforeEach(() => {
  sent = [];
  replies = new Map();
  window.__corvantaBridge = {
    label: "history",
    os: "linux",
    arch: "x86_64",
    post: vi.fn(async (command: string, args?: unknown) => {
      sent.push({ command, args });
      return replies.get(command) ?? '{"ok":true,"value":null}';
    }),
  };
});

afterEach(() => {
  delete window.__corvantaBridge;
});

function deliver(event: string, payload: unknown) {
  window.dispatchEvent(new CustomEvent(NATIVE_EVENT, { detail: { event, payload } }));
}

describe("invoke", () => {
  it("resolves with the value and rejects with the plain text", async () => {
    replies.set("echo", '{"ok":true,"value":{"a":1}}');
    replies.set("reject", '{"ok":false,"error":"This command always fails"}');
    await expect(invoke("echo", { a: 1 })).resolves.toEqual({ a: 1 });
    await expect(invoke("reject")).rejects.toBe("This command always fails");
    expect(sent[0]).toEqual({ command: "echo", args: { a: 1 } });
  });

  it("rejects when the page has no back end", async () => {
    delete window.__corvantaBridge;
    await expect(invoke("echo")).rejects.toBe("The back end is not connected to this page");
  });
});

describe("events", () => {
  it("registers once per event and unregisters with the last handler", async () => {
    const first = vi.fn();
    const second = vi.fn();
    const stopFirst = await listen("window-events", first);
    const stopSecond = await listen("window-events", second);
    deliver("window-events", "main-window-hide");
    deliver("other", 1);
    expect(first).toHaveBeenCalledWith({ event: "window-events", payload: "main-window-hide" });
    expect(second).toHaveBeenCalledTimes(1);
    await stopFirst();
    expect(sent.filter((s) => s.command === "plugin:event|unlisten")).toHaveLength(0);
    await stopSecond();
    expect(sent.map((s) => s.command)).toEqual([
      "plugin:event|listen",
      "plugin:event|unlisten",
    ]);
    deliver("window-events", "main-window-show");
    expect(first).toHaveBeenCalledTimes(1);
  });

  it("sends targeted events and knows its window", async () => {
    await emitTo("main", "navigate-main", { location: "/settings" });
    expect(sent[0]).toEqual({ command: "plugin:event|emit_to", args: { target: "main", event: "navigate-main", payload: { location: "/settings" } } });
    expect(windowLabel()).toBe("history");
  });
});
