// The language switch: quick successive choices are settled by a request
// counter, so only the newest request switches.
export interface LanguageSwitchSteps {
  hasFile(code: string): boolean;
  load(code: string): Promise<unknown>;
  hasCommonTexts(code: string): boolean;
  switchTo(code: string, fromOtherWindow: boolean): Promise<void>;
  log(message: string): void;
}

export interface LanguageSwitcher {
  change(code: string, fromOtherWindow?: boolean): Promise<void>;
  // The language being switched to, while a switch is in progress.
  pending(): string | null;
}

export function createLanguageSwitcher(steps: LanguageSwitchSteps): LanguageSwitcher {
  let requests = 0;
  let pending: string | null = null;
  return {
    pending: () => pending,
    async change(code, fromOtherWindow = false) {
      if (!code) return;
      const request = ++requests;
      pending = code;
      try {
        await steps.load(code);
      } catch {
        // Judged below by whether the texts arrived.
      }
      if (request !== requests) return;
      pending = null;
      if (steps.hasFile(code) && !steps.hasCommonTexts(code)) {
        steps.log(`The texts of the language ${code} could not be loaded`);
        return;
      }
      await steps.switchTo(code, fromOtherWindow);
    },
  };
}
