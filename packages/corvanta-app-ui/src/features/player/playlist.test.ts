import { describe, expect, it } from "vitest";
import {
  formatTime, indexAfterMove, moveItem, nextIndex, previousIndex, secureAddress, titleFromSource, trackTitle, type Repeat,
} from "./playlist";

describe("moving through the playlist", () => {
  // [length, current, repeat, next, previous]; null does nothing, the same index restarts.
  const cases: [number, number, Repeat, number | null, number | null][] = [
    [4, 1, "none", 2, 0],
    [4, 3, "none", null, 2],
    [4, 0, "none", 1, null],
    [4, 3, "all", 0, 2],
    [4, 0, "all", 1, 3],
    [4, 2, "one", 2, 2],
    [1, 0, "all", 0, 0],
    [4, -1, "none", 0, 3],
    [0, -1, "all", null, null],
  ];
  it.each(cases)("length %i at %i, repeat %s: next %s, previous %s", (length, current, repeat, next, previous) => {
    expect(nextIndex(length, current, repeat)).toBe(next);
    expect(previousIndex(length, current, repeat)).toBe(previous);
  });
});

it("a move leaves no current track as it was", () => expect(indexAfterMove(-1, 0, 3)).toBe(-1));

describe("reordering keeps the current index on its track", () => {
  // [current, from, to, expected] with places counted from 0.
  const cases: [number, number, number, number][] = [
    [1, 1, 4, 4], // the current track from place 2 to place 5
    [4, 4, 0, 0],
    [2, 0, 3, 1], // another track dragged across the current one, downwards
    [2, 4, 1, 3], // and upwards
    [2, 3, 4, 2], // a move that does not cross it
    [2, 0, 2, 1],
  ];
  it.each(cases)("current %i, %i → %i: %i", (current, from, to, expected) => {
    const songs = ["a", "b", "c", "d", "e"];
    const moved = moveItem(songs, from, to);
    const index = indexAfterMove(current, from, to);
    expect(index).toBe(expected);
    expect(moved[index]).toBe(songs[current]);
  });
});

describe("titles", () => {
  const cases: [string, Parameters<typeof trackTitle>, string][] = [
    ["both tags", [{ title: "Song", artist: "Band" }, "name", "https://x.org/a.mp3", false], "Song - Band"],
    ["title tag only", [{ title: "Song", artist: null }, "name", "https://x.org/a.mp3", false], "Song"],
    ["artist tag only", [{ title: "", artist: "Band" }, "name", "https://x.org/a.mp3", false], "Band"],
    ["the name", [{ title: null, artist: null }, "My clip", "https://x.org/a.mp3", false], "My clip"],
    ["a file's last part", [null, undefined, "/home/me/music/my_best_song.MP3", true], "My Best Song"],
    ["an address's path", [null, "", "https://x.org/music/late_night%20mix.mp3?x=1", false], "Music Late Night Mix"],
  ];
  it.each(cases)("%s", (_name, args, expected) => expect(trackTitle(...args)).toBe(expected));

  it("makes one from a text that is not an address", () => {
    expect(titleFromSource("not an address_here.mp3", false)).toBe("Not An Address Here");
  });
});

describe("addresses and times", () => {
  it.each([
    ["http://x.org/a.mp3", "https://x.org/a.mp3"],
    ["x.org/a.mp3", "https://x.org/a.mp3"],
    [" HTTPS://x.org/a.mp3 ", "HTTPS://x.org/a.mp3"],
    ["HTTP://x.org/a.mp3", "https://x.org/a.mp3"],
  ])("%s is played as %s", (given, expected) => expect(secureAddress(given)).toBe(expected));

  it.each([
    [0, "00:00"], [59.9, "00:59"], [61, "01:01"], [3599, "59:59"], [3600, "1:00:00"], [37230, "10:20:30"], [Number.NaN, "00:00"], [-3, "00:00"],
  ])("%s seconds show as %s", (seconds, text) => expect(formatTime(seconds)).toBe(text));
});
