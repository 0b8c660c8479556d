import { defineConfig, type Plugin } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { fileURLToPath } from "node:url";

// The fonts the main and history pages need before their first frame; the
// quick-paste page needs only the monospace one.
const MAIN_FONTS = [/inter-latin-(400|500|600)-normal/, /source-code-pro-latin-400-normal/, /TwemojiCountryFlags/];
const QUICK_PASTE_FONTS = [/source-code-pro-latin-400-normal/];

function preloadFonts(): Plugin {
  return {
    name: "corvanta-preload-fonts",
    transformIndexHtml: {
      order: "post",
      handler(_html, context) {
        if (!context.bundle) return [];
        const page = context.filename;
        if (page.includes("drop-")) return [];
        const wanted = page.endsWith("quickpaste-index.html") ? QUICK_PASTE_FONTS : MAIN_FONTS;
        return Object.keys(context.bundle)
          .filter((file) => file.endsWith(".woff2") && wanted.some((pattern) => pattern.test(file)))
          .map((file) => ({
            tag: "link",
            attrs: { rel: "preload", as: "font", type: "font/woff2", href: `/${file}`, crossorigin: "" },
            injectTo: "head" as const,
          }));
      },
    },
  };
}

// One page per window; the back end embeds everything in dist-ui.
export default defineConfig({
  plugins: [react(), tailwindcss(), preloadFonts()],
  base: "/",
  resolve: {
    alias: [{ find: /^use-sync-external-store\/shim$/, replacement: fileURLToPath(new URL("src/hooks/sync_external_store.ts", import.meta.url)) }],
  },
  build: {
    outDir: "dist-ui",
    emptyOutDir: true,
    target: "es2022",
    assetsInlineLimit: 0,
    // The window's engine preloads modules itself.
    modulePreload: { polyfill: false },
    rollupOptions: {
      // Every page loads the stores and the bridge: one chunk for them, not
      // pieces that shift whenever a lazy screen shares a few of them.
      // The settings screens' own store operations load with those screens;
      // the update checks with the pages that make them (not quick paste).
      output: { codeSplitting: { groups: [{ name: "core", test: /[\\/]src[\\/](state|bridge)[\\/](?!settings[\\/]screen_setters|updater_)|vite\/preload-helper/ },
        // The text service and the modules every page start shares with it.
        { name: "texts", test: /[\\/](i18next|react-i18next)[\\/]|[\\/]src[\\/]i18n[\\/](?!locales[\\/](?!en[\\/](?!screens[\\/])))|[\\/]src[\\/]app[\\/]page_kind\.ts/ }] } },
      input: {
        main: "index.html",
        history: "history-index.html",
        quickpaste: "quickpaste-index.html",
        "drop-path": "drop-path.html",
        "drop-image": "drop-image.html",
      },
    },
  },
  server: { port: 4422, strictPort: true },
  // A busy machine stretches jsdom renders far past the 5 s default.
  test: { environment: "jsdom", include: ["src/**/*.test.{ts,tsx}"], setupFiles: ["src/test/timer_guard.ts", "src/test/async_timeout.ts"], testTimeout: 20000 },
});
