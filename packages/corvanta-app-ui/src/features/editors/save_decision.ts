// Which confirmation a stopped save opens: the first matching text.
import { plainText } from "../../i18n/plain_text";

export interface SaveStops {
  link?: boolean;
  path?: boolean;
  command?: boolean;
  // The status of a failing request or scraper test, and its filter error.
  requestStatus?: number | null;
  filtersError?: boolean;
  template?: { noPlaceholders: boolean; missing: number } | "error";
}


export function confirmationText(stops: SaveStops): string | null {
  const requestFailed = (stops.requestStatus ?? 0) >= 400;
  if (!stops.link && !stops.path && !stops.command && !requestFailed && !stops.filtersError && !stops.template) return null;
  if (stops.link) return plainText("menus", "Please verify your link for any errors, or confirm to save as is.");
  if (stops.path) return plainText("menus", "Please verify your path for any errors, or confirm to save as is.");
  if (stops.command) return plainText("dashboard", "Your command runs with errors, confirm you want to save as is.");
  if (requestFailed && !stops.filtersError) return plainText("dashboard", "Your request runs with errors, confirm you want to save as is.");
  if (stops.filtersError) return plainText("dashboard", "Your request has filters error, confirm you want to save as is.");
  const template = stops.template;
  if (template && template !== "error" && template.noPlaceholders) return plainText("dashboard", "No fields found in the template. Please fix the problem or confirm to save as is.");
  if (template && template !== "error" && template.missing > 0) {
    return plainText("dashboard", "{{count}} fields found in template but missing from fields definition. Please fix the problem or confirm to save as is.", { count: template.missing });
  }
  if (template) return plainText("dashboard", "Your template has errors, confirm you want to save as is.");
  return plainText("dashboard", "Please confirm to save as is.");
}
