// Which confirmation a stopped save opens: the first matching text.

export interface SaveStops {
  link?: boolean;
  path?: boolean;
  command?: boolean;
  // The status of a failing request or scraper test, and its filter error.
  requestStatus?: number | null;
  filtersError?: boolean;
  template?: { noPlaceholders: boolean; missing: number } | "error";
}

const FIX = " Please fix the problem or confirm to save as is.";

export function confirmationText(stops: SaveStops): string | null {
  const requestFailed = (stops.requestStatus ?? 0) >= 400;
  if (!stops.link && !stops.path && !stops.command && !requestFailed && !stops.filtersError && !stops.template) return null;
  if (stops.link) return "Please verify your link for any errors, or confirm to save as is.";
  if (stops.path) return "Please verify your path for any errors, or confirm to save as is.";
  if (stops.command) return "Your command runs with errors, confirm you want to save as is.";
  if (requestFailed && !stops.filtersError) return "Your request runs with errors, confirm you want to save as is.";
  if (stops.filtersError) return "Your request has filters error, confirm you want to save as is.";
  const template = stops.template;
  if (template && template !== "error" && template.noPlaceholders) return `No fields found in the template.${FIX}`;
  if (template && template !== "error" && template.missing > 0) {
    return `${template.missing} fields found in template but missing from fields definition.${FIX}`;
  }
  if (template) return "Your template has errors, confirm you want to save as is.";
  return "Please confirm to save as is.";
}
