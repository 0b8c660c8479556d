// The built-in English texts of the tours (the "tours" text namespace): per
// tour its steps, each with the target selector, the popover and the route
// to open first.
import type { TextKey } from "../../i18n/Text";
import type { TourName } from "./tour_list";

export type Side = "top" | "right" | "bottom" | "left";
export type Alignment = "start" | "center" | "end";

export interface TourStepText {
  element: string;
  popover: { title: TextKey<"tours">; description: TextKey<"tours">; alignment?: Alignment; prefferedSide?: Side };
  meta?: { path?: string; closeTourCssPosition?: "hidden" };
}

export interface FixText {
  title: TextKey<"tours">;
  text: TextKey<"tours">;
}

type Row = [element: string, title: TextKey<"tours">, description: TextKey<"tours">, side?: Side, alignment?: Alignment, path?: string];

function steps(rows: Row[]): TourStepText[] {
  return rows.map(([element, title, description, side, alignment, path]) => ({
    element,
    popover: { title, description, ...(side && { prefferedSide: side }), ...(alignment && { alignment }) },
    ...(path && { meta: { path } }),
  }));
}

const RESIZE: Row = [".panel-resize_tour", "Resizable Panel View", "Drag this handle to give the history or the boards <b>more room</b>. Double-click it to restore the default size.", "right", "center"];

export const TOUR_TEXTS: Record<TourName, TourStepText[]> = {
  HISTORY_PANEL_TOUR: steps([
    ["#side-panel_tour", "Clipboard History Panel", "Everything you copy lands here, newest first. Click an entry to copy it again, or drag it where you need it.", "right", "start"],
    ["#history-find_tour", "Find and Filter History", "Type to search your history. Use the filters to show only <b>text, images, links, code</b> and more.", "bottom", "start"],
    ["#history-list_tour .history-item", "Clipboard History Item", "Hover an entry for its actions: <b>pin</b>, <b>star</b>, edit or delete it. Hold the paste modifier and click to paste it at once.", "right", "start"],
    ["#tabs-history_tour", "History/Menu Navigation Tabs", "Switch between your clipboard history and the paste menu.", "bottom", "start"],
    ["#history-menu-button_tour", "History Selected Items Menu", "Act on several entries at once: select them and open this menu to merge, copy or delete them.", "bottom", "end"],
    RESIZE,
  ]),
  DASHBOARD_CLIPS_TOUR: steps([
    [".clips-dashboard-panel_tour", "Dashboard Panel", "Your saved clips live here, arranged on boards that you lay out the way you like.", "left", "start"],
    ["#dashboard-tabs_tour", "Dashboard Tabs", "Tabs group your boards. Click a tab to show its boards.", "bottom", "start"],
    ["#dashboard-tabs-create-button_tour", "Create Dashboard Items", "Create a new <b>board</b>, <b>tab</b> or <b>clip</b> from here.", "bottom", "center"],
    ["#dashboard-tabs-context-menu_tour", "Tabs and Layout Menu", "Rename, reorder and lay out your tabs and boards.", "bottom", "end"],
    [".board-panel_tour", "Board Panel", "A board holds clips. Drag clips onto it from the history or from other boards.", "left", "start"],
    [".board-panel-header_tour", "Board Panel Header", "The board's name, colour and its menu: edit, pin or delete the board.", "bottom", "start"],
    [".clip_tour", "Saved Clip Item", "Click a clip to copy it. Clips can be text, links, paths, code, templates, forms and commands.", "left", "start"],
    RESIZE,
  ]),
  MENU_TOUR: steps([
    ["#side-panel_tour", "Paste Menu Panel", "The paste menu puts your clips in a tree that you also reach from the tray and the quick-paste window.", "right", "start"],
    ["#menu-find_tour", "Find Menu Items", "Type to find a menu item by its name.", "bottom", "start"],
    ["div[role=treeitem]", "Menu Item Tree", "Click an item to copy it. Folders open and close with a click.", "right", "start"],
    ["#tabs-menu_tour", "History/Menu Navigation Tabs", "Switch between the paste menu and your clipboard history.", "bottom", "start"],
    ["#menu-icon-menu-button_tour", "Selected Items Paste Menu", "Act on the selected menu items: paste, copy or delete them together.", "bottom", "end"],
    ["#menu-main-list_tour", "Manage Paste Menu Panel", "Edit the menu here: rename items, change their values and drag them into place.", "left", "start"],
    [".menu-item_tour", "Menu Item", "Click an item to edit it. Drag it to move it within the tree.", "left", "start"],
    ["#add-menu-item__tour", "Add Menu Item", "Add a new item, folder or separator to the menu.", "bottom", "start"],
    ["#toggle-inactive-menu-items_tour", "Toggle Inactive Menu Items", "Show or hide the items you turned off.", "bottom", "end"],
    RESIZE,
  ]),
  NAVBAR_TOUR: steps([
    ["#navbar-panel_tour", "Navigation Bar", "The menus of the application live in this bar.", "bottom", "start"],
    ["#navbar-corvanta_tour", "Corvanta Menu", "Settings, the quick-paste window, lock and quit.", "bottom", "start"],
    ["#navbar-view_tour", "View Menu", "Choose what the main window shows and how large the text is.", "bottom", "start"],
    ["#navbar-collections_tour", "Collections Menu", "Switch between collections of clips and menus, or manage them.", "bottom", "start"],
    ["#navbar-toggle-history-split", "Toggle History Window", "Open the history in its own window, or join the windows again.", "bottom", "center"],
    ["#navbar-search_tour", "Global Search", "Search clips, boards and menu items at once. Press <b>/</b> to start typing.", "bottom", "center"],
    ["#navbar-pinned_tour", "Toggle Pinned Board", "Show or hide the board of pinned clips.", "bottom", "center"],
    ["#navbar-help_tour", "Help Menu", "The guided tours, feature highlights and ways to reach us.", "bottom", "end"],
    ["#navbar-close-window_tour", "Close Main Window", "Closing hides the window: Corvanta keeps watching the clipboard from the tray.", "bottom", "end"],
  ]),
  SETTINGS_TOUR: steps([
    ["#app-settings-find_tour", "Find a Setting", "Type to find any setting by its name.", "right", "start"],
    ["#app-settings-history_tour", "Clipboard History Settings", "What the history keeps, for how long, and what it ignores.", "right", "start"],
    ["#app-settings-collections_tour", "Manage Collections Settings", "Create, rename and switch collections.", "right", "start"],
    ["#app-settings-preferences_tour", "User Preferences", "Language, theme, layout, hotkeys and window behaviour.", "right", "start"],
    ["#app-settings-backup-restore_tour", "Backup and Restore Settings", "Back up your data, restore it, and move your settings to another computer.", "right", "start"],
    ["#app-settings-security_tour", "Security Settings", "Protect the application with a passcode and lock it when you step away.", "right", "start"],
    ["#app-settings-back_tour", "Return to the Main Screen", "Go back to your history and clips.", "right", "end"],
  ]),
  WHATS_NEW_0_8_TOUR: steps([
    ["#history-find_tour", "Find with the Keyboard", "Press <b>Ctrl+F</b> anywhere to search your history, and keep typing while the list follows.", "bottom", "start"],
    ["#tabs-history_tour", "More Space for Your History", "The history can now take the whole window; the tabs switch between history and menu.", "bottom", "start"],
    ["#navbar-toggle-history-split", "Separate Windows", "Open the history in its own window beside the main one.", "bottom", "center"],
    ["#app-settings-find_tour", "Find a Setting", "Every setting can now be found by typing its name.", "right", "start", "/app-settings/history"],
    ["[data-setting=\"isHistoryLimitEnabled\"]", "Limit Your History", "Keep only as many entries as you want; older ones are removed.", "bottom", "start", "/app-settings/history"],
    ["#CompactWindow", "Compact Window", "A smaller, simplified layout for small screens.", "bottom", "start", "/app-settings/preferences"],
    ["[data-setting=\"isDatePlaceholdersEnabled\"]", "Date and Time in Clips", "Clips can now insert the current date and time through placeholders.", "bottom", "start", "/app-settings/preferences"],
    ["[data-setting=\"Export and Import Settings\"]", "Take Your Settings with You", "Export your settings to a file and import them on another computer.", "top", "start", "/app-settings/backup-restore"],
  ]),
};

export const FIXES_HEADING: TextKey<"tours"> = "Also Fixed in This Version";

// Fixes of the tour of what is new ("WHATS_NEW_0_8_FIXES"); the Windows and
// macOS items do not apply here.
export const WHATS_NEW_FIXES: FixText[] = [
  { title: "Quick Paste", text: "The quick-paste window opens faster and keeps the keyboard focus." },
  { title: "Hotkeys", text: "Global hotkeys are registered again after the system wakes up." },
  { title: "Dragging", text: "Dragging entries into other applications is more reliable." },
  { title: "Windows", text: "Window sizes and positions are remembered across restarts." },
  { title: "Lock", text: "The lock screen no longer shows the history behind it." },
  { title: "Data", text: "Large histories load and search faster." },
];
