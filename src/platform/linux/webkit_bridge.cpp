/*
 * Links a view's page to the back end: a script injected at document start gives the page a post
 * function, and a signal handler passes each posted string to the host's on_message hook, whose
 * answer returns through the page's pending reply. The script embeds the view's token, and the
 * handler sends the view's current token beside the page's text, so the two can be compared.
 * Renewing and restoring both withdraw the old script and token first, then install again only for
 * a page of the program's own scheme.
 */
#include "platform/linux/webkit_internal.hpp"

#include <nlohmann/json.hpp>

namespace corvanta::platform::webkit {

namespace {

// The signal detail in attach_bridge spells this name out again; change both together or messages
// no longer reach the handler.
constexpr const char* handler_name = "corvanta";

// Injected into the top frame only. The token lives in this closure, so a
// subframe (which gets no copy of this script) cannot produce it.
std::string bridge_script(const std::string& label, const std::string& token, const std::string& statistics_origin)
{
    nlohmann::json facts = {{"label", label}, {"os", "linux"}, {"arch", "x86_64"}, {"statisticsOrigin", statistics_origin}};
    // dump() quotes and escapes the values, so a quote in a label cannot end the literal early; it
    // throws on text that is not valid UTF-8.
    return "(() => {\n"
           "  const facts = " + facts.dump() + ";\n"
           "  const token = " + nlohmann::json(token).dump() + ";\n"
           "  const channel = window.webkit.messageHandlers." + handler_name + ";\n"
           "  const post = (cmd, args) => channel.postMessage(JSON.stringify(\n"
           "    { token, top: window === window.top, cmd, args: args === undefined ? {} : args }));\n"
           "  Object.defineProperty(window, '__corvantaBridge', {\n"
           "    value: Object.freeze({ ...facts, post }), writable: false, configurable: false });\n"
           "})();\n";
}

// Keeps the page's pending reply alive until the back end answers.
struct PendingReply {
    WebKitScriptMessageReply* reply;
    JSCContext* context;
    bool answered = false;

    PendingReply(WebKitScriptMessageReply* r, JSCContext* c)
        : reply(webkit_script_message_reply_ref(r)), context(JSC_CONTEXT(g_object_ref(c))) {}
    ~PendingReply()
    {
        // Runs when the last holder lets go without answering, so the page's promise is rejected
        // instead of staying pending.
        if (!answered)
            webkit_script_message_reply_return_error_message(reply, "The back end dropped the call");
        webkit_script_message_reply_unref(reply);
        g_object_unref(context);
    }
    void answer(const std::string& envelope)
    {
        if (answered)
            return;
        answered = true;
        JSCValue* value = jsc_value_new_string(context, envelope.c_str());
        webkit_script_message_reply_return_value(reply, value);
        g_object_unref(value);
    }
};

// Borrowed pointers: host and view must outlive the signal connection, whose closure owns and
// frees this struct.
struct Binding {
    Host* host;
    View* view;
};

gboolean on_script_message_cb(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data)
{
    auto* binding = static_cast<Binding*>(data);
    const auto& hooks = binding->host->hooks();
    // Made before the checks, so that an early return destroys it and thereby sends the page an
    // error.
    auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));
    if (!hooks.on_message || !jsc_value_is_string(value))
        return TRUE;
    char* text = jsc_value_to_string(value);
    PageMessage message{binding->view->label, binding->view->token, shows_own_page(*binding->host, *binding->view), text};
    g_free(text);
    hooks.on_message(message, [pending](std::string envelope) { pending->answer(envelope); });
    return TRUE;
}

void free_binding(gpointer data, GClosure*) { delete static_cast<Binding*>(data); }

}

bool shows_own_scheme(const Host& host, const char* uri)
{
    return uri && std::string_view(uri).starts_with(host.options().page_scheme + "://");
}

bool shows_own_page(const Host& host, const View& view) { return shows_own_scheme(host, webkit_web_view_get_uri(view.view)); }

void attach_bridge(Host& host, View& view)
{
    webkit_user_content_manager_register_script_message_handler_with_reply(view.content, handler_name, nullptr);
    g_signal_connect_data(view.content, "script-message-with-reply-received::corvanta",
        G_CALLBACK(on_script_message_cb), new Binding{&host, &view}, free_binding, GConnectFlags(0));
}

void detach_bridge(View& view)
{
    // Matches on the function alone; disconnecting also frees the Binding through free_binding.
    g_signal_handlers_disconnect_matched(view.content, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
        reinterpret_cast<gpointer>(on_script_message_cb), nullptr);
}

void withdraw_bridge_script(Host& host, View& view)
{
    // A page already loaded keeps its old token, which from here on differs from the view's.
    view.token = host.options().new_token();
    webkit_user_content_manager_remove_all_scripts(view.content);
}

namespace {

void install_bridge_script(const Host& host, View& view)
{
    std::string source = bridge_script(view.label, view.token, host.options().statistics_origin);
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(view.content, script);
    webkit_user_script_unref(script);
    // Added after the bridge, so it can use the bridge object; withdrawing removes both, hence
    // both are added again here.
    if (!view.init_script.empty()) {
        WebKitUserScript* init = webkit_user_script_new(view.init_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(view.content, init);
        webkit_user_script_unref(init);
    }
}

}

void renew_bridge_script(Host& host, View& view)
{
    withdraw_bridge_script(host, view);
    // Pages of other origins get no bridge at all.
    if (shows_own_page(host, view))
        install_bridge_script(host, view);
}

void restore_bridge_script(Host& host, View& view)
{
    withdraw_bridge_script(host, view);
    if (!shows_own_page(host, view) || view.shown_token.empty())
        return;
    // Replaces the fresh token from the withdrawal, so a page still holding shown_token matches
    // the view again.
    view.token = view.shown_token;
    install_bridge_script(host, view);
}

}
