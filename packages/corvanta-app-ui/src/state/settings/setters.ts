// One setter per key of the own group; the keys marked for sync announce the
// change to the other windows before it is written.
import { isSynced, OWN_KEYS, type OwnKey, type SettingsValues } from "./keys";
import { writtenValueFor } from "./rows";
import { syncStateUpdate, updateSetting } from "./write";

type SetterName<K extends string> = `set${Capitalize<K>}`;

export type PlainSetters = {
  [K in OwnKey as SetterName<K>]: (value: SettingsValues[K]) => Promise<void>;
};

export function setterName<K extends string>(key: K): SetterName<K> {
  return `set${key.charAt(0).toUpperCase()}${key.slice(1)}` as SetterName<K>;
}

// Announces (when the key is synced) and writes; lists are written joined.
export async function announceAndWrite(key: OwnKey, value: unknown): Promise<void> {
  if (isSynced(key)) void syncStateUpdate(key, value);
  await updateSetting(key, writtenValueFor(key, value));
}

function buildPlainSetters(): PlainSetters {
  const setters: Record<string, (value: unknown) => Promise<void>> = {};
  for (const key of OWN_KEYS) setters[setterName(key)] = (value) => announceAndWrite(key, value);
  return setters as PlainSetters;
}

export const plainSetters = buildPlainSetters();
