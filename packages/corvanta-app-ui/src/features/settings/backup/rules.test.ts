import { beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startTextService } from "../../../i18n/service";
import {
  backupFolderOf, backupTimeFromName, createConfirmText, fileNameOf, isBackupFileName, readChoice, saveChoice, validPagePreferences,
} from "./rules";

beforeAll(() => startTextService("en"));

describe("backup rules", () => {
  beforeEach(() => localStorage.clear());

  it.each([
    ["/home/u/corvanta-data-backup-2024-03-05-14-07.zip", true],
    ["C:\\data\\corvanta-data-backup-old.zip", true],
    ["/home/u/my-backup.zip", false],
    ["/home/u/corvanta-data-backup-2024.zip.txt", false],
  ])("accepts %s as a backup: %s", (path, valid) => {
    expect(isBackupFileName(fileNameOf(path))).toBe(valid);
  });

  it("reads the local time from the name, or nothing", () => {
    expect(backupTimeFromName("corvanta-data-backup-2024-03-05-14-07.zip")).toEqual(new Date(2024, 2, 5, 14, 7));
    expect(backupTimeFromName("corvanta-data-backup-old.zip")).toBeNull();
  });

  it.each([
    ["/a/b/c.zip", "/a/b"], ["C:\\x\\y.zip", "C:\\x"], ["mixed/a\\b.zip", "mixed/a"], ["plain.zip", null],
  ])("finds the folder of %s", (path, folder) => {
    expect(backupFolderOf(path)).toBe(folder);
  });

  it("builds the confirmation from its pieces", () => {
    expect(createConfirmText(false)).toBe("This will create a backup file containing your database.");
    expect(createConfirmText(true)).toBe("This will create a backup file containing your database and images.");
  });

  it("keeps the two choices as JSON, true when absent", () => {
    expect(readChoice("backupIncludeImages")).toBe(true);
    saveChoice("backupIncludeImages", false);
    expect(localStorage.getItem("backupIncludeImages")).toBe("false");
    expect(readChoice("backupIncludeImages")).toBe(false);
  });

  it("applies only the valid page fields of an imported file", () => {
    expect(validPagePreferences({ theme: "dark", fontSize: "200%", isSwapPanels: true, isShowPinned: "yes" }))
      .toEqual({ theme: "dark", isSwapPanels: true });
    expect(validPagePreferences({ theme: "neon", fontSize: "110%", isShowHistoryPinned: false }))
      .toEqual({ fontSize: "110%", isShowHistoryPinned: false });
    expect(validPagePreferences(null)).toEqual({});
  });
});
