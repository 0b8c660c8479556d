/*
 * Assembles the application context from values fixed at build time: configuration, content
 * security policy, plugin sections, package data and permissions. build_context_on_big_stack runs
 * generate_app_context on a thread of its own, waits for it and moves the result out. Inside, the
 * statistics origin is settled first because the policy lists it. A malformed built-in value
 * aborts the process, while a thread that can't be started comes back as an error.
 */
#include "context/app_context.hpp"

#include "support/log.hpp"

#include <charconv>
#include <cstdlib>
#include <pthread.h>

// Deployment values; the build may replace them.
#ifndef CORVANTA_WEB_DOMAIN
#define CORVANTA_WEB_DOMAIN "corvanta.app"
#endif
#ifndef CORVANTA_SITE_DOMAIN
#define CORVANTA_SITE_DOMAIN "velmaronworks.com"
#endif
// No statistics server unless the build names one.
#ifndef CORVANTA_STATS_HOST
#define CORVANTA_STATS_HOST ""
#endif

namespace corvanta::context {

namespace {

// 8 * 1024 * 1024 is 8388608 bytes. The error text in build_context_on_big_stack names this size
// too, so change them together.
constexpr std::size_t big_stack_size = 8 * 1024 * 1024;
// These strings are constructed during static initialization, so no static initializer in another
// source file may build a context: they might not exist yet.
const std::string web = CORVANTA_WEB_DOMAIN;
const std::string site = CORVANTA_SITE_DOMAIN;

SecurityPolicy build_policy(const std::string& statistics)
{
    // The schemes are listed beside `*` because in a content policy the wildcard does not cover
    // schemes such as data: and blob:.
    const std::vector<std::string> media = {"'self'", "asset:", local_file_origin, "blob:", "data:", "*"};
    std::vector<std::string> connect = {"ipc:", "asset:", "https://*." + web, "https://*." + site, page_origin};
    if (!statistics.empty())
        connect.push_back(statistics);
    return {
        {"connect-src", connect},
        {"default-src", {"'self'", "asset:", web, "*." + web, site, "*." + site}},
        {"frame-src", {"'self'", "https://*." + web, "https://*.youtube.com", "https://*.youtube-nocookie.com",
                          "https://*.x.com", "https://*.twitter.com", "https://*.instagram.com"}},
        {"img-src", media},
        {"media-src", media},
        // No outside script may run in a page that can call commands: posts of
        // the social services show as link cards, videos in a sandboxed frame.
        {"script-src", {"'self'", "'wasm-unsafe-eval'", "asset:", "https://*." + web}},
        {"style-src", {"'unsafe-inline'", "'self'", "asset:", local_file_origin}},
    };
}

// No server in the build: no endpoint.
nlohmann::json update_endpoints()
{
    const std::string server = CORVANTA_UPDATE_SERVER;
    if (server.empty())
        return nlohmann::json::array();
    // The braces make an array of one endpoint, the same type as the empty array above. The
    // doubled-brace names stay in the text as placeholders.
    return {server + "/check/{{target}}/{{arch}}/{{current_version}}"};
}

nlohmann::json plugin_sections()
{
    // Brace depth sets the JSON shape: nlohmann turns a list of pairs that start with a string
    // into an object, other lists into an array. The first section becomes {"desktop": {"schemes":
    // [...]}}.
    return {
        {"deep-link", {{"desktop", {{"schemes", {link_scheme}}}}}},
        {"updater", {{"endpoints", update_endpoints()}, {"pubkey", CORVANTA_UPDATE_PUBKEY}}},
    };
}

// Stops the process: every value parsed here is a constant of the build.
template<typename T>
T must(Result<T> result, const char* what)
{
    if (!result) {
        log::err(std::string("invalid built-in ") + what + ": " + result.error().message);
        std::abort();
    }
    return std::move(*result);
}

Result<std::string> checked_dev_url(std::string url)
{
    if (!url.starts_with("http://") || url.find(':', 7) == std::string::npos)
        return fail("not an http address with a port: " + url);
    return url;
}

// Carries input and output through the single pointer a pthread function takes. The assets are
// borrowed, and `result` stays empty until the thread stores a context.
struct ContextJob {
    const EmbeddedAssets* assets;
    std::optional<AppContext> result;
};

void* build_context_thread(void* argument)
{
    auto* job = static_cast<ContextJob*>(argument);
    job->result = generate_app_context(*job->assets);
    return nullptr;
}

}

// A test origin that fails the checks is ignored, not reported, and the built host decides. An
// empty return means no statistics, and build_policy then adds no source.
std::string statistics_origin(std::string_view built_host, const char* test_origin)
{
    // Tests point the pages at their own server; only one on this machine.
    if (test_origin) {
        std::string_view origin(test_origin);
        for (std::string_view loopback : {"http://127.0.0.1:", "http://localhost:"}) {
            // A bare prefix must be refused here: its port would be empty, and the digit test
            // below finds nothing wrong with an empty string.
            if (!origin.starts_with(loopback) || origin.size() == loopback.size())
                continue;
            auto port = origin.substr(loopback.size());
            // One to five digits and nothing after them: 8080 passes, 8080/x does not.
            if (port.find_first_not_of("0123456789") == std::string_view::npos && port.size() <= 5)
                return std::string(origin);
        }
    }
    // The result becomes a source in the policy, where a space, semicolon or comma would end it
    // early, so a host with such a character counts as none.
    if (built_host.empty() || built_host.find_first_of("/ ;,'\"") != std::string_view::npos)
        return {};
    return "https://" + std::string(built_host);
}

Result<Version> parse_version(std::string_view text)
{
    Version version;
    int* parts[] = {&version.major, &version.minor, &version.patch};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    // For "1.20.3" the rounds read 1, 20 and 3, stepping over a dot after the first two. "1.2"
    // fails for want of a second dot, "1.2.3-beta" because text is left over, and a number too big
    // for int through the from_chars error.
    for (size_t i = 0; i < 3; ++i) {
        auto [next, error] = std::from_chars(at, end, *parts[i]);
        // `next == end` is tested before `*next`, which would otherwise read past the view.
        if (error != std::errc() || (i < 2 && (next == end || *next != '.')))
            return fail("invalid version: " + std::string(text));
        at = next + (i < 2 ? 1 : 0);
        if (i == 2 && next != end)
            return fail("invalid version: " + std::string(text));
    }
    return version;
}

AppContext generate_app_context(const EmbeddedAssets& assets)
{
    AppContext context;
    AppConfig& config = context.config;
    config.product_name = "Corvanta";
    config.version = CORVANTA_VERSION;
    config.identifier = "app.velmaronworks.corVanta";
    // getenv gives null when the variable is unset, which statistics_origin takes as no test
    // origin.
    config.statistics_origin = statistics_origin(CORVANTA_STATS_HOST, std::getenv("CORVANTA_TEST_STATS_ORIGIN"));
    config.security_policy = build_policy(config.statistics_origin);
    config.local_file_folders = {"clipboard-images", "clip-images"};
    config.dev_url = must(checked_dev_url("http://localhost:4422/"), "development address");
    config.frontend_dist = "../packages/corvanta-app-ui/dist-ui";
    config.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns", "icons/icon.ico"};
    config.plugins = plugin_sections();
    context.package = PackageInfo{"Corvanta", must(parse_version(config.version), "version"), "", "Corvanta App", "corvanta-app"};
    context.permissions = scoped_permission_table();
    // Just the address is kept, so the assets must outlive the context.
    context.assets = &assets;
    return context;
}

Result<AppContext> build_context_on_big_stack(const EmbeddedAssets& assets)
{
    ContextJob job{&assets, std::nullopt};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, big_stack_size);
    pthread_t thread;
    int error = pthread_create(&thread, &attributes, build_context_thread, &job);
    // Released before the error test so that both outcomes free it; a running thread no longer
    // needs it.
    pthread_attr_destroy(&attributes);
    if (error != 0)
        return fail("unable to create thread with 8MiB stack");
    // Linux allows 15 characters for a thread name; this one has 13.
    pthread_setname_np(thread, "build-context");
    // `job` lives on this stack and the thread writes to it, so the join must come before the
    // result is read and before the function returns.
    pthread_join(thread, nullptr);
    if (!job.result)
        return fail("the built-in application context could not be created");
    return std::move(*job.result);
}

}
