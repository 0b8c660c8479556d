// The main bar's "Help" menu: tours and the update entry (filled in by their
// screens) and the contact form when the maker's addresses are set.
import type { ReactNode } from "react";
import { Text } from "../../i18n/Text";
import { BarMenu, Caption, Item, Separator, Sub } from "../../components/MenuKit";
import { makerAddress, openAddress, socialAddresses } from "./maker_links";

export function HelpMenu({ tours, updateEntry, onContact }: { tours?: ReactNode; updateEntry?: ReactNode; onContact: () => void }) {
  const hasContact = makerAddress("contact") !== "";
  const links = socialAddresses();
  return (
    <BarMenu id="navbar-help_tour" label="Help" trigger={<Text ns="navbar" k="Help" />}>
      {tours}
      {tours && <Separator />}
      {updateEntry}
      {(hasContact || links.length > 0) && (
        <>
          {updateEntry && <Separator />}
          <Sub label="Support and Feedback">
            {hasContact && <Item label="Contact Us Form" onSelect={onContact} />}
            {links.length > 0 && <Caption label="Stay in touch" />}
            {links.map((link) => <Item key={link} label={new URL(link).hostname} isPlain onSelect={() => openAddress(link)} />)}
          </Sub>
        </>
      )}
    </BarMenu>
  );
}
