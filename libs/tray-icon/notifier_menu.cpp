/*
 * Turns a `Menu` into a tree of dbusmenu items and gives it to a dbusmenu server, which publishes
 * it at the object path. Each `set` builds a whole new tree and swaps the root; nothing is patched
 * in place. The desktop's answers come back as GLib signals: an activated item hands its id to the
 * callback, and opened or closed events keep the flag behind `open()`. The handlers receive a
 * plain `this` pointer, which is why the class cannot be copied.
 */
#include "tray-icon/notifier_menu.hpp"

#include <cstring>
#include <libdbusmenu-glib/client.h>
#include <libdbusmenu-glib/menuitem.h>
#include <libdbusmenu-glib/server.h>

namespace corvanta::tray_icon {

namespace {

constexpr const char* ID_KEY = "corvanta-id";

// dbusmenu labels take "_" as the mnemonic mark; ours are plain text.
std::string plain_label(const std::string& label)
{
    // Doubling escapes the mark: "my_file" is sent as "my__file" and shows as "my_file".
    std::string out;
    for (char c : label) {
        out += c;
        if (c == '_')
            out += '_';
    }
    return out;
}

}

// Publishes an empty menu at once, so the server has a root before the first real `set`.
NotifierMenu::NotifierMenu(const char* object_path, std::function<void(const std::string& id)> on_chosen)
    : m_server(dbusmenu_server_new(object_path)), m_on_chosen(std::move(on_chosen))
{
    set({});
}

NotifierMenu::~NotifierMenu()
{
    g_object_unref(m_server); // drops the entries with it
}

void NotifierMenu::set(const Menu& entries)
{
    DbusmenuMenuitem* root = dbusmenu_menuitem_new();
    // Connected to the root alone, not to the items `fill` makes, so the open flag follows the top
    // menu and not its submenus.
    g_signal_connect(root, DBUSMENU_MENUITEM_SIGNAL_EVENT, G_CALLBACK(&NotifierMenu::on_event), this);
    fill(root, entries);
    dbusmenu_server_set_root(m_server, root); // the server keeps its own reference
    g_object_unref(root);
}

void NotifierMenu::fill(DbusmenuMenuitem* parent, const Menu& entries)
{
    for (const auto& entry : entries) {
        DbusmenuMenuitem* item = dbusmenu_menuitem_new();
        if (entry.kind == MenuEntry::Kind::Separator) {
            dbusmenu_menuitem_property_set(item, DBUSMENU_MENUITEM_PROP_TYPE, DBUSMENU_CLIENT_TYPES_SEPARATOR);
        } else {
            dbusmenu_menuitem_property_set(item, DBUSMENU_MENUITEM_PROP_LABEL, plain_label(entry.label).c_str());
        }
        if (entry.kind == MenuEntry::Kind::Submenu) {
            dbusmenu_menuitem_property_set(item, DBUSMENU_MENUITEM_PROP_CHILD_DISPLAY, DBUSMENU_MENUITEM_CHILD_DISPLAY_SUBMENU);
            fill(item, entry.children);
        } else if (entry.kind == MenuEntry::Kind::Item) {
            dbusmenu_menuitem_property_set_bool(item, DBUSMENU_MENUITEM_PROP_ENABLED, entry.enabled);
            // The item owns this copy of the id and frees it when it goes, so `entries` need not
            // outlive `set`.
            g_object_set_data_full(G_OBJECT(item), ID_KEY, g_strdup(entry.id.c_str()), g_free);
            g_signal_connect(item, DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED, G_CALLBACK(&NotifierMenu::on_activated), this);
        }
        dbusmenu_menuitem_child_append(parent, item);
        // The parent took its own reference on append; this drops the one from creation.
        g_object_unref(item);
    }
}

void NotifierMenu::on_activated(DbusmenuMenuitem* item, unsigned, void* data)
{
    auto* self = static_cast<NotifierMenu*>(data);
    const char* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), ID_KEY));
    if (id && self->m_on_chosen)
        self->m_on_chosen(id);
}

int NotifierMenu::on_event(DbusmenuMenuitem*, const char* name, void*, unsigned, void* data)
{
    auto* self = static_cast<NotifierMenu*>(data);
    if (std::strcmp(name, DBUSMENU_MENUITEM_EVENT_OPENED) == 0)
        self->m_open = true;
    else if (std::strcmp(name, DBUSMENU_MENUITEM_EVENT_CLOSED) == 0)
        self->m_open = false;
    return FALSE; // the default handling goes on
}

}
