// Option ids are the creation time in milliseconds as text; two made in the
// same millisecond still differ.
let last = 0;

export function newId(now = Date.now()): string {
  last = Math.max(now, last + 1);
  return String(last);
}
