// The tray icon as an XEmbed status icon: the desktop's tray host embeds it
// when one runs, and embeds it later when one starts. Presses, releases and
// double clicks are real button events; the popup menu is our own GtkMenu,
// so whether it is open is known and it can be closed.
#include "tray-icon/tray_icon.hpp"

#include <gtk/gtk.h>

// The status icon is the XEmbed tray protocol's only GTK 3 form.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace corvanta::tray_icon {

namespace {

// `m_attributes` holds the menu entries and `m_menu` the widgets made from them. `set_menu`
// replaces the entries and drops the widgets; a click that opens the menu has `build_menu` make
// them again. GTK calls the static handlers with `this` as data, and they pass on to the callbacks
// in `m_attributes`.
class StatusIcon final : public TrayIcon {
public:
    // The base is initialised first and copies the id, so moving `attributes` afterwards does not
    // lose it.
    explicit StatusIcon(TrayAttributes attributes) : TrayIcon(attributes.id), m_attributes(std::move(attributes))
    {
        m_icon = gtk_status_icon_new();
        g_signal_connect(m_icon, "button-press-event", G_CALLBACK(&StatusIcon::on_button), this);
        g_signal_connect(m_icon, "button-release-event", G_CALLBACK(&StatusIcon::on_button), this);
        set_icon(m_attributes.icon);
        set_tooltip(m_attributes.tooltip);
        gtk_status_icon_set_visible(m_icon, TRUE);
    }

    ~StatusIcon() override
    {
        drop_menu();
        g_object_unref(m_icon);
    }

    std::string set_icon(std::optional<Icon> icon) override
    {
        // Stored before the pixbuf is made, because the pixbuf borrows the pixel bytes instead of
        // copying them and gets no function to free them. The shared buffer held here keeps them
        // alive.
        m_attributes.icon = std::move(icon);
        if (!m_attributes.icon) {
            gtk_status_icon_set_from_icon_name(m_icon, "edit-paste");
            return {};
        }
        const auto& image = *m_attributes.icon;
        // Rows are packed without padding: an image 32 pixels wide has a row stride of 128 bytes.
        GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(image.rgba->data(), GDK_COLORSPACE_RGB, TRUE, 8, int(image.width),
            int(image.height), int(image.width * 4), nullptr, nullptr);
        if (!pixbuf)
            return "The icon image cannot be used";
        gtk_status_icon_set_from_pixbuf(m_icon, pixbuf);
        g_object_unref(pixbuf);
        return {};
    }

    // The widgets are made when the menu opens: a menu that changes with
    // every copy is then not rebuilt for each one while nobody looks at it.
    std::string set_menu(std::optional<Menu> menu) override
    {
        bool open = menu_open();
        // `build_menu` returns early while `m_menu` is set, so the old widgets must go before new
        // entries can show.
        drop_menu();
        m_attributes.menu = std::move(menu);
        if (open)
            build_menu();
        return {};
    }

    std::string set_tooltip(std::optional<std::string> tooltip) override
    {
        // No tooltip is passed as null, which removes the current one.
        gtk_status_icon_set_tooltip_text(m_icon, tooltip ? tooltip->c_str() : nullptr);
        return {};
    }

    void set_visible(bool visible) override { gtk_status_icon_set_visible(m_icon, visible); }
    void set_show_menu_on_left_click(bool enabled) override { m_attributes.menu_on_left_click = enabled; }
    bool menu_open() const override { return m_menu && gtk_widget_get_visible(GTK_WIDGET(m_menu)); }
    bool desktop_prefers_dark() const override { return read_desktop_prefers_dark(); }
    void close_menu() override
    {
        // Only hides the menu; the widgets stay and are used again at the next opening.
        if (m_menu)
            gtk_menu_popdown(m_menu);
    }

private:
    void fill(GtkMenuShell* shell, const Menu& entries)
    {
        for (const auto& entry : entries) {
            GtkWidget* widget = nullptr;
            if (entry.kind == MenuEntry::Kind::Separator) {
                widget = gtk_separator_menu_item_new();
            } else {
                widget = gtk_menu_item_new_with_label(entry.label.c_str());
                // Labels are plain text: an underscore is shown as it is and marks no mnemonic.
                gtk_menu_item_set_use_underline(GTK_MENU_ITEM(widget), FALSE);
            }
            if (entry.kind == MenuEntry::Kind::Submenu) {
                GtkWidget* submenu = gtk_menu_new();
                fill(GTK_MENU_SHELL(submenu), entry.children);
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), submenu);
            } else if (entry.kind == MenuEntry::Kind::Item) {
                gtk_widget_set_sensitive(widget, entry.enabled);
                g_object_set_data_full(G_OBJECT(widget), "corvanta-id", g_strdup(entry.id.c_str()), g_free);
                // Only items get an id and this handler; submenu parents and separators never
                // report a choice.
                g_signal_connect(widget, "activate", G_CALLBACK(&StatusIcon::on_activate), this);
            }
            gtk_widget_show(widget);
            gtk_menu_shell_append(shell, widget);
        }
    }

    // Does nothing when the widgets exist or no menu is set, so `m_menu` is still null afterwards
    // only in the second case.
    void build_menu()
    {
        if (m_menu || !m_attributes.menu)
            return;
        m_menu = GTK_MENU(gtk_menu_new());
        // Our own reference keeps the pointer valid until `drop_menu` gives it up, whatever GTK
        // does with the menu meanwhile.
        g_object_ref_sink(m_menu);
        fill(GTK_MENU_SHELL(m_menu), *m_attributes.menu);
    }

    void drop_menu()
    {
        if (!m_menu)
            return;
        // Destroying makes GTK let go of the menu and its items; the unref then drops our
        // reference, and null tells `build_menu` to start afresh.
        gtk_widget_destroy(GTK_WIDGET(m_menu));
        g_object_unref(m_menu);
        m_menu = nullptr;
    }

    static void on_activate(GtkMenuItem* item, gpointer data)
    {
        auto* self = static_cast<StatusIcon*>(data);
        const char* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), "corvanta-id"));
        if (id && self->m_attributes.on_menu_item)
            self->m_attributes.on_menu_item(id);
    }

    static gboolean on_button(GtkStatusIcon*, GdkEventButton* event, gpointer data)
    {
        static_cast<StatusIcon*>(data)->button(event);
        // TRUE marks the event as handled, so GTK's own click handling does not run as well.
        return TRUE;
    }

    // GTK reports a double click as press, release, press, double press, release. The callback
    // thus gets Click Down, Click Up, Click Down, DoubleClick, Click Up, and `ToggleClicks` relies
    // on that last release following the DoubleClick.
    void button(GdkEventButton* event)
    {
        TrayEvent out;
        out.id = id();
        out.x = event->x_root;
        out.y = event->y_root;
        GdkRectangle area {};
        // Without a known geometry the rectangle stays all zero. Negative sizes are raised to 0
        // first, since -1 would become 4294967295 as an unsigned value.
        if (gtk_status_icon_get_geometry(m_icon, nullptr, &area, nullptr))
            out.rect = { double(area.x), double(area.y), std::uint32_t(std::max(area.width, 0)), std::uint32_t(std::max(area.height, 0)) };
        out.button = event->button == 3 ? MouseButton::Right : event->button == 2 ? MouseButton::Middle : MouseButton::Left;
        if (event->type == GDK_2BUTTON_PRESS) {
            out.kind = EventKind::DoubleClick;
        } else if (event->type == GDK_BUTTON_PRESS || event->type == GDK_BUTTON_RELEASE) {
            out.state = event->type == GDK_BUTTON_PRESS ? ButtonState::Down : ButtonState::Up;
        } else {
            // Other types, such as a triple press, are not reported and open no menu.
            return;
        }
        // Runs before the menu is built, so entries or a left-click setting changed by the
        // callback already count for this click.
        if (m_attributes.on_event)
            m_attributes.on_event(out);
        // The menu opens on release, not on press, and the middle button never opens it.
        bool popup = event->type == GDK_BUTTON_RELEASE
            && ((out.button == MouseButton::Left && m_attributes.menu_on_left_click)
                || (out.button == MouseButton::Right && m_attributes.menu_on_right_click));
        if (popup)
            build_menu();
        // `m_menu` is null here when no menu was set; the click is then only reported.
        if (popup && m_menu)
            gtk_menu_popup_at_pointer(m_menu, reinterpret_cast<GdkEvent*>(event));
    }

    TrayAttributes m_attributes;
    GtkStatusIcon* m_icon = nullptr;
    GtkMenu* m_menu = nullptr;
};

}

std::unique_ptr<TrayIcon> make_status_icon(TrayAttributes attributes)
{
    return std::make_unique<StatusIcon>(std::move(attributes));
}

}
