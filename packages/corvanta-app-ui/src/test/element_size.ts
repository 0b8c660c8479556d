// jsdom lays nothing out: gives every element a size so virtual lists draw
// their rows in tests.
export function giveElementsASize(height = 600, width = 320) {
  for (const [name, value] of [["offsetHeight", height], ["offsetWidth", width], ["clientHeight", height], ["clientWidth", width]] as const) {
    Object.defineProperty(HTMLElement.prototype, name, { configurable: true, get: () => value });
  }
}
