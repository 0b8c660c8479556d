// A part of a screen loaded on first use, drawn as soon as its module is
// there. Unlike a lazy component behind a suspense boundary, it is not held
// back by the renderer's pause after a shown fallback (up to 300 ms), and a
// module loaded before (or ahead, by its loader) draws at once.
import { useEffect, useState } from "react";

const loaded = new Map<() => Promise<unknown>, unknown>();

// `load` is a module-level loader, the same function at every call.
export function loadModule<M>(load: () => Promise<M>): Promise<M> {
  return load().then((module) => {
    loaded.set(load, module);
    return module;
  });
}

export function useLoadedModule<M>(load: () => Promise<M>, wanted: boolean): M | undefined {
  const module = loaded.get(load) as M | undefined;
  const [, setLoads] = useState(0);
  useEffect(() => {
    if (!wanted || module) return;
    let mounted = true;
    loadModule(load).then(() => mounted && setLoads((count) => count + 1),
      (error: unknown) => console.error("A part of the screen failed to load:", error));
    return () => { mounted = false; };
  }, [wanted, module, load]);
  return module;
}
