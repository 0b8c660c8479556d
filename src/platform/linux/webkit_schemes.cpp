/*
 * Answers page loads for the two schemes named in the options by turning each request into a
 * SchemeRequest, handing it to a hook and sending the hook's SchemeResponse back. register_schemes
 * gives each scheme its own SchemeBinding, from which on_scheme_request_cb tells which hook to
 * ask. The hooks are fetched anew per request, so hooks set after registration still count.
 */
#include "platform/linux/webkit_internal.hpp"

#include <libsoup/soup.h>

namespace corvanta::platform::webkit {

namespace {

// The context owns the binding and deletes it through the destroy notify; the host is borrowed and
// must outlive the requests.
struct SchemeBinding {
    Host* host;
    bool page_scheme;
};

SchemeRequest read_request(WebKitURISchemeRequest* request)
{
    SchemeRequest result;
    result.uri = webkit_uri_scheme_request_get_uri(request);
    if (const char* method = webkit_uri_scheme_request_get_http_method(request))
        result.method = method;
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
        SoupMessageHeadersIter iter;
        soup_message_headers_iter_init(&iter, headers);
        const char* name = nullptr;
        const char* value = nullptr;
        while (soup_message_headers_iter_next(&iter, &name, &value))
            result.headers.emplace_back(name, value);
    }
    return result;
}

void respond(WebKitURISchemeRequest* request, SchemeResponse answer)
{
    // Moved to the heap because the stream may be read after this function returns. The GBytes
    // borrows the string's buffer and deletes the string with its last reference.
    auto* body = new std::string(std::move(answer.body));
    GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
        [](gpointer data) { delete static_cast<std::string*>(data); }, body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status), nullptr);
    webkit_uri_scheme_response_set_content_type(response, answer.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : answer.headers)
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    // Replaces a Content-Type the handler put among its headers, so that content_type wins and is
    // sent once.
    soup_message_headers_replace(headers, "Content-Type", answer.content_type.c_str());
    // The response takes ownership of the headers, hence no free below.
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

void on_scheme_request_cb(WebKitURISchemeRequest* request, gpointer data)
{
    auto* binding = static_cast<SchemeBinding*>(data);
    const auto& hooks = binding->host->hooks();
    const SchemeHandler& handler = binding->page_scheme ? hooks.page_scheme : hooks.local_file_scheme;
    if (!handler) {
        respond(request, SchemeResponse{404, "text/plain", {}, "Not found"});
        return;
    }
    respond(request, handler(read_request(request)));
}

}

void register_schemes(Host& host, WebKitWebContext* context)
{
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    const auto& options = host.options();
    for (const auto* scheme : {&options.page_scheme, &options.local_file_scheme}) {
        // Compared by address, not by text.
        bool page = scheme == &options.page_scheme;
        webkit_web_context_register_uri_scheme(context, scheme->c_str(), on_scheme_request_cb,
            new SchemeBinding{&host, page}, [](gpointer data) { delete static_cast<SchemeBinding*>(data); });
        webkit_security_manager_register_uri_scheme_as_secure(security, scheme->c_str());
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme->c_str());
    }
}

}
