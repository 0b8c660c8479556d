// The highlight engine with the options every tour shares. Titles and
// descriptions are translated "tours" texts rendered through the markup
// whitelist, never handed to the engine as markup.
import { isValidElement, type ReactNode } from "react";
import { driver, type Config, type DriveStep, type PopoverDOM } from "driver.js";
import "driver.js/dist/driver.css";
import { texts } from "../../i18n/service";
import { renderTemplate } from "../../i18n/Text";
import type { TourStepText } from "./tour_texts";

export const ENGINE_OPTIONS: Config = {
  animate: true,
  overlayOpacity: 0.65,
  stagePadding: 8,
  allowKeyboardControl: true,
  showButtons: ["next", "previous", "close"],
  // Keys of "tours", translated when the popover renders. text-check: data
  nextBtnText: "Next",
  prevBtnText: "Previous", // text-check: data
  doneBtnText: "Done", // text-check: data
};
export const HIGHLIGHT_DONE_TEXT = "Got It";

function tourText(key: string): string {
  return texts.t(key, { ns: "tours", defaultValue: key, skipInterpolation: true }) as string;
}

// The engine's own fields stay plain placeholders; the popover is filled in
// when it renders.
export function toDriveStep(step: TourStepText): DriveStep {
  const { title, description, alignment, prefferedSide } = step.popover;
  return {
    element: step.element,
    popover: { title: " ", description: " ", align: alignment, side: prefferedSide },
    data: { title, description, hideClose: step.meta?.closeTourCssPosition === "hidden" },
  };
}

// The whitelisted nodes as DOM nodes: texts stay texts, only the allowed
// tags become elements.
export function toDom(node: ReactNode): Node {
  if (isValidElement<{ children?: ReactNode }>(node) && typeof node.type === "string") {
    const element = document.createElement(node.type);
    const children = node.props.children;
    (Array.isArray(children) ? children : children === undefined ? [] : [children]).forEach((child: ReactNode) => element.append(toDom(child)));
    return element;
  }
  return document.createTextNode(typeof node === "string" ? node : "");
}

export function createEngine(config: Config) {
  const render = (popover: PopoverDOM, step: DriveStep | undefined) => {
    const data = step?.data ?? {};
    popover.title.textContent = tourText(String(data.title ?? ""));
    popover.description.replaceChildren(...renderTemplate(tourText(String(data.description ?? ""))).map(toDom));
    popover.closeButton.textContent = "x";
    if (data.hideClose) popover.closeButton.style.display = "none";
    for (const button of [popover.nextButton, popover.previousButton]) button.textContent = tourText(button.textContent ?? "");
  };
  const engine = driver({
    ...ENGINE_OPTIONS,
    ...config,
    onPopoverRender: (popover, options) => {
      render(popover, options.state.activeStep);
      config.onPopoverRender?.(popover, options);
    },
  });
  return engine;
}
