// The badges at the bottom of an open card, in their order: the runnable
// kind and its last outcome, enabled headers and filters, the auth type,
// then the marks of the value.
import { readRequestOptions } from "../editors";
import { isEmailAddress } from "../../entities/history/display";
import type { ClipItem } from "../../entities/clips/tree";

// Command output that begins as an error is drawn red.
export const isErrorOutput = (output: string | null | undefined) => /^\s*error/i.test(output ?? "");

function kindBadge(clip: ClipItem): string | null {
  const failed = isErrorOutput(clip.commandRequestOutput);
  if (clip.isCommand) return failed ? "Command error" : "Command";
  if (clip.isWebRequest) return failed ? "Request error" : "Request";
  if (clip.isWebScraping) return failed ? "Error" : "Scraper";
  return null;
}

// Stored lists may be anything: only a list of enabled entries counts.
const enabled = (list: unknown) => (Array.isArray(list) ? list.filter((entry) => (entry as { isEnable?: boolean } | null)?.isEnable === true).length : 0);

// A counted badge is a text key shown in the plural form its count calls for;
// every other badge is a plain value from data.
export type CountedBadge = { key: "{{count}} Headers" | "{{count}} Filters"; count: number };
export type ClipBadge = string | CountedBadge;

function requestBadges(clip: ClipItem): ClipBadge[] {
  if (!clip.isWebRequest && !clip.isWebScraping) return [];
  const options = readRequestOptions(clip.requestOptions);
  const headers = enabled(options.headers);
  const filters = enabled(clip.isWebScraping ? options.scrapingRules : options.filters);
  const out: ClipBadge[] = [];
  if (headers > 0) out.push({ key: "{{count}} Headers", count: headers });
  if (filters > 0) out.push({ key: "{{count}} Filters", count: filters });
  if (options.auth?.isEnable && typeof options.auth.type === "string") out.push(options.auth.type);
  return out;
}

function linkBadge(clip: ClipItem): string | null {
  if (!clip.isLink) return null;
  const value = (clip.value ?? "").trim();
  if (clip.isVideo) return "Video";
  if (isEmailAddress(value)) return "Email";
  return value.toLowerCase().endsWith(".mp3") ? "mp3" : "Link";
}

export function clipBadges(clip: ClipItem): ClipBadge[] {
  const marks: (ClipBadge | null | false)[] = [
    kindBadge(clip), ...requestBadges(clip), clip.isMasked && "Secret", clip.detectedLanguage || null, linkBadge(clip),
    clip.hasEmoji && "Emoji", !clip.value && !clip.isForm && !clip.isImage && "Empty", clip.isImageData && "Image Base64",
    clip.isForm && "Auto Fill", clip.isMenu && "Menu",
  ];
  return marks.filter((mark): mark is ClipBadge => Boolean(mark));
}
