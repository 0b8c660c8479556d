/*
 * Turns a page's JSON request for a small window into checked window options, creates and places
 * that window, and builds the payload for files dropped on it. create_drop_zone drives the flow:
 * drop_zone_options reads the keys through OptionReader, page_address ties the url to the label's
 * own page, then the shell creates the window and place positions it. All option checks run before
 * creation, so a refused request leaves no window behind.
 */
#include "app_windows/drop_zones.hpp"

#include "app_windows/shell.hpp"

#include <algorithm>
#include <glib.h>

namespace corvanta::app_windows {

namespace {

using Json = nlohmann::json;

constexpr const char* command_name = "create_webview_window";
constexpr int max_side = 10000;

Error invalid(const std::string& key, const std::string& why)
{
    return Error(ErrorKind::Invalid, "invalid args `options." + key + "` for command `" + command_name + "`: " + why);
}

// Reads the optional members of the options object, refusing wrong types.
class OptionReader {
public:
    explicit OptionReader(const Json& options) : m_options(options) {}

    Result<bool> flag(const char* key, bool fallback) const
    {
        auto found = m_options.find(key);
        if (found == m_options.end() || found->is_null())
            return fallback;
        // There is no coercion: 1 or "true" is refused, while an absent key and null both give the
        // fallback.
        if (!found->is_boolean())
            return std::unexpected(invalid(key, "expected a boolean"));
        return found->get<bool>();
    }

    // Gives an empty optional for an absent or null key, so the caller picks the default. A
    // fraction is cut toward zero: 12.9 becomes 12.
    Result<std::optional<int>> pixels(const char* key, int low) const
    {
        auto found = m_options.find(key);
        if (found == m_options.end() || found->is_null())
            return std::optional<int>();
        if (!found->is_number())
            return std::unexpected(invalid(key, "expected a number"));
        double value = found->get<double>();
        // The negated range test also refuses NaN, which fails every comparison. It must stay
        // ahead of the cast below, because converting a double that does not fit into an int is
        // undefined.
        if (!(value >= low && value <= max_side))
            return std::unexpected(invalid(key, "expected a number from " + std::to_string(low) + " to " + std::to_string(max_side)));
        return std::optional<int>(static_cast<int>(value));
    }

    Result<std::string> text(const char* key, bool required) const
    {
        auto found = m_options.find(key);
        if (found == m_options.end() || found->is_null()) {
            // Null counts as missing here, but an empty string that is present passes.
            if (required)
                return std::unexpected(invalid(key, std::string("command ") + command_name + " missing required key " + key));
            return std::string();
        }
        if (!found->is_string())
            return std::unexpected(invalid(key, "expected a text"));
        return found->get<std::string>();
    }

private:
    // A reference, not a copy: the JSON object has to outlive the reader.
    const Json& m_options;
};

bool is_language_code(std::string_view query)
{
    // An empty query passes, which is what lets a page without a language code through. The cast
    // matters because std::isalnum is undefined for negative char values.
    return query.size() <= 16 && std::all_of(query.begin(), query.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

// The label's own page, relative ("drop-path.html?en") or under the origin;
// anything else (another page, another site, a file) is refused.
Result<std::string> page_address(const std::string& label, const std::string& url, std::string_view origin)
{
    std::string page = label + ".html";
    std::string_view rest = url;
    std::string own = std::string(origin) + "/";
    // At most one prefix is removed, so "//drop-path.html" still starts with a slash afterwards
    // and fails the comparison with the page name.
    if (rest.starts_with(own))
        rest.remove_prefix(own.size());
    else if (rest.starts_with("/"))
        rest.remove_prefix(1);
    std::string_view query;
    // The query is taken before rest is shortened, since rest is overwritten. Only the first "?"
    // splits; a second one stays in the query and is refused as a language code.
    if (auto mark = rest.find('?'); mark != std::string_view::npos) {
        query = rest.substr(mark + 1);
        rest = rest.substr(0, mark);
    }
    if (rest != page || !is_language_code(query))
        return fail(ErrorKind::Invalid, "Window " + label + " may only show the page " + page + ", not " + url);
    // Rebuilt from the checked parts, so "drop-path.html?en", "/drop-path.html?en" and the full
    // address under the origin all give the same result. A bare trailing "?" is dropped.
    return own + page + (query.empty() ? "" : "?" + std::string(query));
}

Status place(platform::Webviews& webviews, const std::string& label, bool center, std::optional<int> x, std::optional<int> y)
{
    // Centering wins over a position. A lone x or y is ignored, and the window then stays where it
    // was created.
    if (center)
        return webviews.center(label);
    if (x && y)
        return webviews.move(label, *x, *y);
    return {};
}

}

bool is_drop_zone(std::string_view label) { return label == "drop-path" || label == "drop-image"; }

Result<platform::WindowOptions> drop_zone_options(const Json& given, std::string_view origin)
{
    // Checked first because find on a JSON value that is not an object just returns end(), and the
    // error would then blame the label instead of the options.
    if (!given.is_object())
        return fail(ErrorKind::Invalid, std::string("invalid args `options` for command `") + command_name + "`: command "
                + command_name + " missing required key options");
    OptionReader read(given);
    platform::WindowOptions options;
    options.label = TRY(read.text("label", true));
    // Has to precede the url check, which derives the permitted page name from this label.
    if (!is_drop_zone(options.label))
        return fail(ErrorKind::Invalid, "Unknown window label " + options.label + ": pages may open only drop-path and drop-image");
    options.url = TRY(page_address(options.label, TRY(read.text("url", true)), origin));
    options.title = TRY(read.text("title", false));
    // Each side has its own default: a request with only width 300 gives 300 by 600.
    options.size = {TRY(read.pixels("width", 1)).value_or(800), TRY(read.pixels("height", 1)).value_or(600)};
    options.skip_taskbar = TRY(read.flag("skipTaskbar", false));
    options.always_on_top = TRY(read.flag("alwaysOnTop", false));
    options.file_drop = TRY(read.flag("dragDropEnabled", true));
    options.decorations = TRY(read.flag("decorations", true));
    options.resizable = TRY(read.flag("resizable", true));
    options.minimizable = TRY(read.flag("minimizable", true));
    options.maximizable = TRY(read.flag("maximizable", true));
    options.visible = TRY(read.flag("visible", true));
    options.focus = TRY(read.flag("focus", true));
    return options;
}

Status create_drop_zone(Shell& shell, const Json& given)
{
    auto options = TRY(drop_zone_options(given, context::page_origin));
    // Centering and position are not part of WindowOptions, so they are read separately, still
    // before the window is created. Negative coordinates down to -max_side are accepted.
    OptionReader read(given);
    bool center = TRY(read.flag("center", false));
    auto x = TRY(read.pixels("x", -max_side));
    auto y = TRY(read.pixels("y", -max_side));
    if (shell.webviews().has_window(options.label))
        return fail("a window with the label " + options.label + " already exists");
    TRY_STATUS(shell.create_window(options));
    return place(shell.webviews(), options.label, center, x, y);
}

std::optional<Json> file_drop_payload(const std::string& label, const std::vector<std::string>& paths)
{
    // Order is kept: "/a/b.png" followed by "c.txt" leaves only "/a/b.png". Invalid UTF-8 must
    // stay out also because nlohmann's dump throws on it by default.
    Json kept = Json::array();
    for (const auto& path : paths)
        // A path the page could not hand back unchanged is left out.
        if (path.starts_with("/") && g_utf8_validate(path.data(), static_cast<gssize>(path.size()), nullptr))
            kept.push_back(path);
    if (kept.empty())
        return std::nullopt;
    return Json{{"paths", std::move(kept)}, {"label", label}};
}

}
