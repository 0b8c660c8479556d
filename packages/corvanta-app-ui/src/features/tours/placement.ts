// Waiting for a step's element and keeping it in view.
const POLL_MS = 80;
const SETTLE_MS = 500;
const EDGE_PX = 16;

export function delay(ms: number, signal?: AbortSignal): Promise<void> {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, ms);
    signal?.addEventListener("abort", () => { clearTimeout(timer); resolve(); }, { once: true });
  });
}

// The element once its top stays put between two polls, or 500 ms after it
// appeared; whatever is there (or null) after `timeoutMs`.
export async function waitForSettled(selector: string, timeoutMs: number, signal?: AbortSignal): Promise<Element | null> {
  const start = performance.now();
  let seenAt: number | null = null;
  let lastTop: number | null = null;
  for (;;) {
    if (signal?.aborted) return null;
    const element = document.querySelector(selector);
    const now = performance.now();
    if (element) {
      const top = element.getBoundingClientRect().top;
      seenAt ??= now;
      if (top === lastTop || now - seenAt >= SETTLE_MS) return element;
      lastTop = top;
    } else {
      seenAt = lastTop = null;
    }
    if (now - start >= timeoutMs) return element;
    await delay(POLL_MS, signal);
  }
}

function scrollContainerOf(element: Element): Element {
  for (let node = element.parentElement; node; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node);
    if ((overflowY === "auto" || overflowY === "scroll") && node.scrollHeight > node.clientHeight) return node;
  }
  return document.scrollingElement ?? document.documentElement;
}

// Scrolls the element into the middle of its scroll container, keeping its
// top at least 16 px from the container's edge.
export function centreInView(element: Element) {
  const container = scrollContainerOf(element);
  const box = element.getBoundingClientRect();
  const frame = container === document.scrollingElement ? { top: 0, height: window.innerHeight } : container.getBoundingClientRect();
  const middle = box.top - frame.top - (frame.height - box.height) / 2;
  const offset = box.height + 2 * EDGE_PX > frame.height ? box.top - frame.top - EDGE_PX : middle;
  if (Math.abs(offset) > 1) container.scrollTop += offset;
}

// Re-centres every 100 ms for 2.5 s whenever the element moved by more than
// 1 px; `moved` lets the engine follow.
export function keepCentred(element: Element, moved: () => void, signal: AbortSignal) {
  let last = element.getBoundingClientRect();
  const started = performance.now();
  const timer = setInterval(() => {
    const now = element.getBoundingClientRect();
    if (Math.abs(now.top - last.top) > 1 || Math.abs(now.left - last.left) > 1) {
      centreInView(element);
      moved();
    }
    last = element.getBoundingClientRect();
    if (performance.now() - started >= 2500) clearInterval(timer);
  }, 100);
  signal.addEventListener("abort", () => clearInterval(timer), { once: true });
}
