// The maker's addresses are settings of the build (VITE_*_URL); an entry
// whose address is not set is not shown.
import { openUrl } from "../../bridge";
import { Text } from "../../i18n/Text";

type Address = "website" | "contact" | "social";

const ADDRESSES: Record<Address, string | undefined> = {
  website: import.meta.env.VITE_WEBSITE_URL,
  contact: import.meta.env.VITE_CONTACT_URL,
  social: import.meta.env.VITE_SOCIAL_URLS,
};

export function makerAddress(which: Address): string {
  return ADDRESSES[which]?.trim() ?? "";
}

// Space-separated addresses of the maker's pages.
export function socialAddresses(): string[] {
  return makerAddress("social").split(/\s+/).filter((address) => address.startsWith("https://"));
}

export function openAddress(address: string) {
  openUrl(address).catch((error: unknown) => console.error("Failed to open the address:", error));
}

// The contact page with its query keys.
export function contactFormAddress(base: string, locale: string, dark: boolean): string {
  const url = new URL(base);
  url.searchParams.set("source", "app");
  url.searchParams.set("locale", locale);
  url.searchParams.set("dark", String(dark));
  return url.toString();
}

export function MakerLinks() {
  const links = socialAddresses();
  if (links.length === 0) return null;
  return (
    <div className="mt-2 flex flex-col items-center gap-1 text-xs">
      <span className="text-slate-400"><Text ns="navbar" k="Stay in touch" /></span>
      <div className="flex gap-2">
        {links.map((link) => <button key={link} type="button" className="text-sky-600 underline" onClick={() => openAddress(link)}>{new URL(link).hostname}</button>)}
      </div>
    </div>
  );
}
