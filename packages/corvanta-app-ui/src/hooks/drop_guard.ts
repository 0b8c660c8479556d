// Keeps the web view from opening a file dropped anywhere but a drop zone.
export function isGuardedDrop(target: EventTarget | null, isWindows: boolean): boolean {
  const element = target instanceof Element ? target : null;
  if (element?.classList.contains("drop-zone")) return false;
  const editable = element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement;
  return isWindows || !editable;
}

export function installDropGuard(isWindows: () => boolean, guardAll = false): () => void {
  const guard = (event: DragEvent) => {
    if (guardAll || isGuardedDrop(event.target, isWindows())) event.preventDefault();
  };
  window.addEventListener("dragover", guard);
  window.addEventListener("drop", guard);
  return () => {
    window.removeEventListener("dragover", guard);
    window.removeEventListener("drop", guard);
  };
}
