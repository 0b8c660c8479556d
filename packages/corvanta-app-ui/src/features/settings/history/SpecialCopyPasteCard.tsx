import { useState } from "react";
import { Text } from "../../../i18n/Text";
import { plainSetters, useSettings } from "../../../state/settings";
import { CATALOGUE, type CatalogueCategory } from "../../history";
import { BUTTON, SettingCard, Switch } from "../card_parts";
import { DragList } from "./DragList";
import { enableAll, enabledCount, orderedCategories, toggleCategory, toggleOperation } from "./rules";

const LABELS = new Map(CATALOGUE.flatMap((category) => [
  [category.id, category.label] as const,
  ...[...category.transforms, ...(category.subcategories ?? []).flatMap((sub) => sub.transforms)].map((op) => [op.id, op.label] as const),
]));

// An enabled id the catalogue no longer has shows as it is.
function label(id: string) {
  const text = LABELS.get(id);
  return text ? <Text ns="specialCopyPaste" k={text} /> : id;
}

function write(order: string[], enabled: string[]) {
  void plainSetters.setSpecialPasteCategoriesOrder(order);
  void plainSetters.setEnabledSpecialPasteOperations(enabled);
}

function OperationChecks({ category, enabled }: { category: CatalogueCategory; enabled: string[] }) {
  const groups: { id: string; label?: CatalogueCategory["label"]; transforms: CatalogueCategory["transforms"] }[] =
    category.subcategories ?? [{ id: category.id, transforms: category.transforms }];
  return (
    <div role="menu" className="mt-1 rounded border border-slate-200 p-2 dark:border-slate-700">
      <p className="text-xs font-semibold"><Text ns="specialCopyPaste" k={category.label} /> <Text ns="specialCopyPaste" k="Operations" /></p>
      {groups.map((group) => (
        <div key={group.id}>
          {group.label && <p className="mt-1 text-xs text-slate-500"><Text ns="specialCopyPaste" k={group.label} /></p>}
          {group.transforms.map((op) => (
            <label key={op.id} className="flex items-center gap-2 text-sm">
              <input type="checkbox" role="menuitemcheckbox" checked={enabled.includes(op.id)} data-operation={op.id}
                onChange={() => void plainSetters.setEnabledSpecialPasteOperations(toggleOperation(enabled, op.id))} />
              <Text ns="specialCopyPaste" k={op.label} />
            </label>
          ))}
        </div>
      ))}
    </div>
  );
}

function CategoryRow({ id, order, enabled }: { id: string; order: string[]; enabled: string[] }) {
  const [open, setOpen] = useState(false);
  const category = CATALOGUE.find((candidate) => candidate.id === id)!;
  const on = order.includes(id);
  const toggle = (value: boolean) => { const next = toggleCategory(order, enabled, id, value); write(next.order, next.enabled); };
  return (
    <div data-category={id}>
      <div className="flex items-center gap-2">
        <span className="flex-1 text-sm"><Text ns="specialCopyPaste" k={category.label} /></span>
        <span className="rounded bg-slate-100 px-1.5 text-xs dark:bg-slate-700" data-testid="category-count">{enabledCount(id, enabled)}</span>
        {on && <button type="button" className={BUTTON} aria-expanded={open} onClick={() => setOpen(!open)}><Text ns="specialCopyPaste" k="Select Operations" /></button>}
        <Switch checked={on} onChange={toggle} label={category.label} />
      </div>
      {on && open && <OperationChecks category={category} enabled={enabled} />}
    </div>
  );
}

export function SpecialCopyPasteCard() {
  const on = useSettings((state) => state.isSpecialCopyPasteHistoryEnabled);
  const order = useSettings((state) => state.specialPasteCategoriesOrder);
  const enabled = useSettings((state) => state.enabledSpecialPasteOperations);
  const categories = orderedCategories(order);
  return (
    <div id="specialCopyPasteHistory">
      <SettingCard title="Special Copy/Paste Operations" text="Enable special text transformation options for clipboard history items"
        toggle={{ checked: on, onChange: (value) => void plainSetters.setIsSpecialCopyPasteHistoryEnabled(value) }}>
        {on && (
          <div className="flex flex-col gap-2">
            <p className="text-xs text-slate-600 dark:text-slate-400"><Text ns="settings" k="Drag and drop category to prioritize its order in the special copy/paste menu." /></p>
            <DragList items={categories} canDrag={(id) => order.includes(id)} testId="special-categories"
              onMove={(next) => void plainSetters.setSpecialPasteCategoriesOrder(next.filter((id) => order.includes(id)))}
              render={(id) => <CategoryRow id={id} order={order} enabled={enabled} />} />
            <p className="text-xs" data-testid="enabled-operations">
              <Text ns="specialCopyPaste" k="Enabled Operations" /> ({enabled.length}):{" "}
              {enabled.length === 0 ? <Text ns="specialCopyPaste" k="None" /> : enabled.map((id) => (
                <span key={id} className="mr-1 inline-block rounded bg-slate-100 px-1 dark:bg-slate-700">{label(id)}</span>
              ))}
            </p>
            <button type="button" className={`${BUTTON} self-start`} onClick={() => { const all = enableAll(); write(all.order, all.enabled); }}>
              <Text ns="specialCopyPaste" k="Enable All" />
            </button>
          </div>
        )}
      </SettingCard>
    </div>
  );
}
