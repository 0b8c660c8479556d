// Tells the user's scrolling of the list from the scrolling the page does
// itself: a keyboard-driven scroll fires scroll events for a while (smooth
// scrolling, rows settling), and those are not the user's. A wheel turn or a
// pointer press is the user's at once.
export const KEYBOARD_SCROLL_MS = 500;
// The user's scroll is over once no scroll event came for this long.
export const USER_SCROLL_SETTLE_MS = 150;

export class ScrollSource {
  private keyboardAt = Number.NEGATIVE_INFINITY;
  private userAt = Number.NEGATIVE_INFINITY;
  private pointerHeld = false;

  constructor(private readonly now: () => number = () => Date.now()) {}

  // The page scrolls the list: a key, a list update or a scroll to the top.
  pageScrolled() {
    this.keyboardAt = this.now();
    this.userAt = Number.NEGATIVE_INFINITY;
  }

  wheel() {
    this.keyboardAt = Number.NEGATIVE_INFINITY;
    this.userAt = this.now();
  }

  pointer(held: boolean) {
    this.pointerHeld = held;
    this.wheel();
  }

  // A scroll event of the list; answers whether it is the user's.
  scrolled(): boolean {
    const now = this.now();
    if (now - this.keyboardAt < KEYBOARD_SCROLL_MS) return false;
    this.userAt = now;
    return true;
  }

  isUserScrolling(): boolean {
    return this.pointerHeld || this.now() - this.userAt < USER_SCROLL_SETTLE_MS;
  }

  reset() {
    this.keyboardAt = Number.NEGATIVE_INFINITY;
    this.userAt = Number.NEGATIVE_INFINITY;
    this.pointerHeld = false;
  }
}

// The page has one list.
export const quickScroll = new ScrollSource();
