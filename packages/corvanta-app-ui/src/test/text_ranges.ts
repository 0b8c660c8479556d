// The code editor measures text ranges, which jsdom does not lay out: empty
// rectangles let it run.
export function giveRangesRects() {
  Range.prototype.getClientRects ??= () => ({ length: 0, item: () => null, [Symbol.iterator]: [][Symbol.iterator] }) as unknown as DOMRectList;
  Range.prototype.getBoundingClientRect ??= () => new DOMRect();
}
