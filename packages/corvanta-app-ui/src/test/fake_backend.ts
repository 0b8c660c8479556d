// A stand-in for the back end behind the page's bridge: records every call,
// answers from handlers, and delivers events to the page.
import { NATIVE_EVENT } from "../bridge/native";

export interface Sent {
  command: string;
  args: Record<string, unknown>;
}

type Handler = (args: Record<string, unknown>) => unknown;

export interface FakeBackend {
  sent: Sent[];
  on(command: string, handler: Handler): void;
  fail(command: string, text: string): void;
  commands(): string[];
  argsOf(command: string): Record<string, unknown>[];
  // Events the page sent to all windows, by name.
  emitted(event: string): unknown[];
  deliver(event: string, payload: unknown): void;
}

export function installFakeBackend(label = "main", os = "linux"): FakeBackend {
  const sent: Sent[] = [];
  const handlers = new Map<string, Handler>();
  window.__corvantaBridge = {
    label, os, arch: "x86_64",
    post: async (command: string, args?: unknown) => {
      const given = (args ?? {}) as Record<string, unknown>;
      sent.push({ command, args: given });
      const handler = handlers.get(command) ?? derived(command);
      try {
        const value = handler ? await handler(given) : command.startsWith("plugin:") ? null : "ok";
        return JSON.stringify({ ok: true, value: value ?? null });
      } catch (error) {
        return JSON.stringify({ ok: false, error: String(error) });
      }
    },
  };
  // The clips listing's compact form, from the handler of the listing.
  const derived = (command: string): Handler | undefined => {
    const listing = handlers.get("get_active_collection_with_clips");
    if (command !== "get_active_collection_clip_rows" || !listing) return undefined;
    return async (args) => {
      const answer = (await listing(args)) as { clips?: Record<string, unknown>[] } | null;
      if (!answer) return null;
      const { clips = [], ...rest } = answer;
      const keys = [...new Set(clips.flatMap((clip) => Object.keys(clip)))];
      return { ...rest, clipKeys: keys, clipRows: clips.map((clip) => keys.map((key) => clip[key] ?? null)) };
    };
  };
  return {
    sent,
    on: (command, handler) => handlers.set(command, handler),
    fail: (command, text) => handlers.set(command, () => { throw text; }),
    commands: () => sent.map((call) => call.command),
    argsOf: (command) => sent.filter((call) => call.command === command).map((call) => call.args),
    emitted: (event) => sent.filter((call) => call.command === "plugin:event|emit" && call.args.event === event)
      .map((call) => call.args.payload),
    deliver: (event, payload) => window.dispatchEvent(new CustomEvent(NATIVE_EVENT, { detail: { event, payload } })),
  };
}

// Lets queued promise work run.
export async function settle(rounds = 5) {
  for (let i = 0; i < rounds; i++) await new Promise((resolve) => setTimeout(resolve, 0));
}
