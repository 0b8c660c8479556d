// Bringing a found card into view: wait until it exists and stands still,
// scroll it to the middle of the settings pane, then let it pulse.
const PULSE = "pulse-setting";
const SCALE = "scale-setting";
const FIRST_TARGET_ONLY_MS = 500;
const GIVE_UP_MS = 3000;

let cancelRunning: (() => void) | null = null;

function findTarget(targets: readonly string[], elapsed: number): HTMLElement | null {
  const tried = elapsed < FIRST_TARGET_ONLY_MS ? targets.slice(0, 1) : targets;
  const marked = [...document.querySelectorAll<HTMLElement>("[data-setting]")];
  for (const target of tried) {
    const found = marked.find((element) => element.dataset.setting === target);
    if (found) return found;
  }
  return null;
}

function scrollToMiddle(element: HTMLElement, container: HTMLElement | null) {
  if (container) {
    const free = container.clientHeight - element.offsetHeight;
    const margin = Math.max(free / 2, 16);
    const top = element.getBoundingClientRect().top - container.getBoundingClientRect().top + container.scrollTop;
    container.scrollTo?.({ top: top - margin, behavior: "smooth" });
  }
  if (!document.activeElement || document.activeElement === document.body) element.focus?.({ preventScroll: true });
}

function pulse(element: HTMLElement) {
  const card = element.closest<HTMLElement>("[data-card]") ?? element;
  element.classList.add(PULSE);
  card.classList.add(SCALE);
  element.addEventListener("animationend", () => {
    element.classList.remove(PULSE);
    card.classList.remove(SCALE);
  }, { once: true });
}

export function clearPulses() {
  for (const name of [PULSE, SCALE]) document.querySelectorAll(`.${name}`).forEach((node) => node.classList.remove(name));
}

// Reveals the first present target; a new reveal cancels the one running.
export function revealSetting(targets: readonly string[], container: () => HTMLElement | null) {
  cancelRunning?.();
  clearPulses();
  const timers = new Set<ReturnType<typeof setTimeout>>();
  const later = (ms: number, run: () => void) => { const timer = setTimeout(() => { timers.delete(timer); run(); }, ms); timers.add(timer); };
  cancelRunning = () => timers.forEach((timer) => clearTimeout(timer));
  const started = Date.now();
  let lastTop: number | null = null;
  const settle = (element: HTMLElement, looks: number, top: number | null) => {
    const now = element.getBoundingClientRect().top;
    if (now === top || looks >= 30) pulse(element);
    else later(50, () => settle(element, looks + 1, now));
  };
  const look = () => {
    const elapsed = Date.now() - started;
    if (elapsed > GIVE_UP_MS) return;
    const element = findTarget(targets, elapsed);
    const top = element ? element.getBoundingClientRect().top : null;
    if (element && top === lastTop) {
      scrollToMiddle(element, container());
      later(50, () => settle(element, 0, null));
      return;
    }
    lastTop = top;
    later(100, look);
  };
  look();
}
