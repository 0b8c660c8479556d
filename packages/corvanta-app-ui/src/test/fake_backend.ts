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
      const handler = handlers.get(command);
      try {
        const value = handler ? await handler(given) : command.startsWith("plugin:") ? null : "ok";
        return JSON.stringify({ ok: true, value: value ?? null });
      } catch (error) {
        return JSON.stringify({ ok: false, error: String(error) });
      }
    },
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
