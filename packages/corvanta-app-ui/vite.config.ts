import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { fileURLToPath } from "node:url";

// One page per window; the back end embeds everything in dist-ui.
export default defineConfig({
  plugins: [react(), tailwindcss()],
  base: "/",
  resolve: {
    alias: [{ find: /^use-sync-external-store\/shim$/, replacement: fileURLToPath(new URL("src/hooks/sync_external_store.ts", import.meta.url)) }],
  },
  build: {
    outDir: "dist-ui",
    emptyOutDir: true,
    target: "es2022",
    assetsInlineLimit: 0,
    // No preload links: the window's engine keeps no resource cache (it is
    // set up as a document viewer), so a preloaded chunk or font was fetched
    // and unpacked a second time when it was used, and chunks the page had
    // already loaded were fetched again for every lazy screen. A lazy
    // screen's chunks load as its imports name them.
    modulePreload: false,
    rollupOptions: {
      // Every page loads the stores and the bridge: one chunk for them, not
      // pieces that shift whenever a lazy screen shares a few of them.
      // The settings screens' own store operations load with those screens;
      // the update checks with the pages that make them (not quick paste).
      output: { codeSplitting: { groups: [{ name: "core", test: /[\\/]src[\\/](state|bridge)[\\/](?!settings[\\/]screen_setters|updater_|page_kind\.ts)|vite\/preload-helper/ },
        // The text service and the modules every page start shares with it.
        { name: "texts", test: /[\\/](i18next|react-i18next)[\\/]|[\\/]src[\\/]i18n[\\/](?!locales[\\/](?!en[\\/](?!screens[\\/])))|[\\/]src[\\/]bridge[\\/]page_kind\.ts/ }] } },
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
