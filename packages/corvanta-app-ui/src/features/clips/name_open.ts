// A click on a link or path clip's name opens it.
import { openUrl } from "../../bridge";
import { call } from "../../bridge/commands";
import { showMessage } from "../../bridge/dialogs";
import { clipLinks } from "./clip_rules";
import type { ClipItem } from "../../entities/clips/tree";
import { plainText } from "../../i18n/plain_text";

const warn = (text: string) => void showMessage(text, plainText("dashboard", "Warning"), "warning").catch(() => {});

export const opensOnName = (clip: ClipItem) => Boolean(clip.isLink || clip.isPath);

export async function openFromName(clip: ClipItem) {
  const value = clip.value ?? "";
  if (clip.isLink) {
    const links = clipLinks(clip);
    if (links.length !== 1) return warn(plainText("dashboard", "Provided link {{value}} might be invalid!", { value }));
    return openUrl(links[0]).catch((error: unknown) => console.error("Failed to open the link:", error));
  }
  try {
    await call("check_path", { path: value });
    await call("open_path_or_app", { path: value });
  } catch (error) {
    console.error("Failed to open the path:", error);
    warn(plainText("dashboard", "Provided path {{value}} might be invalid!", { value }));
  }
}
