import { nativeBridge } from "./native";

type Envelope = { ok: true; value: unknown } | { ok: false; error: string };

// Calls a back-end command by name; rejects with the back end's plain text.
export async function invoke<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  const text = await nativeBridge().post(command, args);
  const reply = JSON.parse(text) as Envelope;
  if (!reply.ok) throw reply.error;
  return reply.value as T;
}
