/// <reference types="vite/client" />

interface ImportMetaEnv {
  readonly VITE_CONTACT_URL?: string;
  readonly VITE_WEBSITE_URL?: string;
  // Space-separated addresses of the maker's pages.
  readonly VITE_SOCIAL_URLS?: string;
}
