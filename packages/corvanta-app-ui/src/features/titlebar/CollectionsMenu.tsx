// The collections switcher: enabled collections oldest first (disabled ones
// after them when shown, not choosable), the selected one bold, protected
// ones behind their PIN.
import { Layers, Lock } from "lucide-react";
import { lazy, Suspense, useState } from "react";
import { Text } from "../../i18n/Text";
import { useBarServices } from "./bar_services";
import { useSettings } from "../../state/settings";
import { BarMenu, Caption, Item, Separator } from "../../components/MenuKit";
import { menuCollections, type CollectionItem } from "./rules";
import { go } from "./window_actions";

// Loaded on first use: the bar is part of every page's first frame.
// The settings' entry loads with the dialog, not with the bar.
const PasscodeDialog = lazy(() =>
  import("../settings").then((settings) => settings.loadPasscodeDialog()).then((module) => ({ default: module.PasscodeDialog })));

export function isProtected(collectionId: string, has: boolean, list: readonly string[]): boolean {
  return has && list.includes(collectionId);
}

// The menu editor's header carries the same menu, titled with the current
// collection, without "Add Collection".
export function CollectionsMenu({ inMenuEditor = false }: { inMenuEditor?: boolean }) {
  const { collections: list, selectCollection } = useBarServices();
  const showDisabled = useSettings((state) => state.isShowDisabledCollectionsOnNavBarMenu);
  const showName = useSettings((state) => state.isShowCollectionNameOnNavBar);
  const hasProtected = useSettings((state) => state.hasPinProtectedCollections);
  const protectedList = useSettings((state) => state.protectedCollections);
  // The protected collection waiting for its PIN; cancelling keeps the current one.
  const [locked, setLocked] = useState<string | null>(null);
  if (list.length === 0) return null;
  const current = list.find((collection) => collection.isSelected);
  const choose = (collection: CollectionItem) => {
    if (isProtected(collection.collectionId, hasProtected, protectedList)) {
      setLocked(collection.collectionId);
      return;
    }
    selectCollection(collection.collectionId);
  };
  return (
    <>
    <BarMenu id={inMenuEditor ? undefined : "navbar-collections_tour"} label="Collections" triggerClassName={inMenuEditor ? "h-6 font-semibold" : undefined}
      trigger={<><Layers size={15} /><span className="max-w-40 truncate">{(showName || inMenuEditor) && current ? current.title : <Text ns="navbar" k="Collections" />}</span></>}>
      <Caption label="Switch collections" />
      <Separator />
      <div className="max-h-[400px] overflow-auto" data-testid="collections-list">
        {menuCollections(list, showDisabled).map((collection) => (
          <Item key={collection.collectionId} label={collection.title} isPlain disabled={!collection.isEnabled} bold={collection.isSelected}
            icon={isProtected(collection.collectionId, hasProtected, protectedList) ? <Lock size={12} /> : undefined} onSelect={() => choose(collection)} />
        ))}
      </div>
      <Separator />
      <Item label="Manage Collections" onSelect={() => go("/app-settings/collections")} />
      {!inMenuEditor && <Item label="Add Collection" onSelect={() => go("/app-settings/collections/new")} />}
    </BarMenu>
    {locked && (
      <Suspense fallback={null}>
        <PasscodeDialog open title="Enter PIN to Access Protected Collection" onClose={() => setLocked(null)}
          onConfirmSuccess={() => { selectCollection(locked); setLocked(null); }} />
      </Suspense>
    )}
    </>
  );
}
