/*
 * Finds, verifies and installs program updates. One path goes through check, which stores a newer
 * offer under a number, and download_and_install, which takes that number and replaces the
 * executable; the other, download_and_open, fetches the latest build and hands it to the desktop.
 * Both decide by the version inside the signed comment and share download_verified, which gives a
 * file its final name only after its signature matches. The mutex guards the offers and their
 * numbering and is not held during network or file work.
 */
#include "services/updates/updater.hpp"

#include <charconv>

#include "models/other_records.hpp"
#include "models/records_json.hpp"
#include "platform/opener.hpp"
#include "services/http/http_client.hpp"
#include "services/link_metadata/web_address.hpp"
#include "services/updates/update_files.hpp"

namespace corvanta::updates {

namespace {

using nlohmann::json;

constexpr std::string_view loopback_prefixes[] = {"http://127.0.0.1", "http://localhost", "http://[::1]"};
// Offers nobody installs or closes are dropped from the oldest once past this.
constexpr std::size_t kept_offers = 8;

bool is_loopback_http(std::string_view url)
{
    for (auto prefix : loopback_prefixes)
        if (url.starts_with(prefix) && (url.size() == prefix.size() || url[prefix.size()] == ':' || url[prefix.size()] == '/'))
            return true;
    return false;
}

// A member that is absent or not a string reads as empty, so the one emptiness check in read_offer
// covers both cases.
std::string text_member(const json& object, const char* name)
{
    auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

Result<UpdateOffer> read_offer(std::string_view body)
{
    // Parsing with exceptions off gives a discarded value for bad JSON, which is not an object and
    // so fails the next test.
    json answer = json::parse(body, nullptr, false);
    if (!answer.is_object())
        return fail("Failed to check for updates: the answer is not a JSON object");
    UpdateOffer offer { text_member(answer, "version"), text_member(answer, "pub_date"), text_member(answer, "notes"),
        text_member(answer, "url"), text_member(answer, "signature") };
    if (offer.version.empty() || offer.url.empty() || offer.signature.empty())
        return fail("Failed to check for updates: the answer lacks its version, url or signature");
    return offer;
}

}

// Names the architecture the program was built for, not that of the machine it runs on. The text
// becomes part of the server addresses.
std::string_view update_arch()
{
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "aarch64";
#elif defined(__i386__)
    return "i686";
#elif defined(__arm__)
    return "armv7";
#else
    return "unknown";
#endif
}

Result<std::string> download_file_name(std::string_view filename)
{
    // Cuts at both kinds of slash, so "a/b\c.bin" gives "c.bin", while "dir/" leaves nothing and
    // is refused. The name is later joined to the download folder, where "..", for example, would
    // lead out of it.
    auto cut = filename.find_last_of("/\\");
    std::string_view last = cut == std::string_view::npos ? filename : filename.substr(cut + 1);
    if (last.empty() || last == "." || last == ".." || last.find('\0') != std::string_view::npos)
        return fail("The update's file name \"" + std::string(filename) + "\" names no file");
    return std::string(last);
}

// Compares part by part as numbers: "v1.10" is above "1.9" because 10 > 9, and "1.2" equals
// "1.2.0" because a missing part counts as 0.
int compare_versions(std::string_view left, std::string_view right)
{
    auto next = [](std::string_view& text) {
        auto dot = text.find('.');
        std::string_view part = text.substr(0, dot);
        text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
        long value = 0;
        // Reads the leading digits only, so "3-beta" counts as 3; a part without leading digits
        // leaves value at 0.
        std::from_chars(part.data(), part.data() + part.size(), value);
        return value;
    };
    if (left.starts_with('v'))
        left.remove_prefix(1);
    if (right.starts_with('v'))
        right.remove_prefix(1);
    while (!left.empty() || !right.empty()) {
        long a = next(left), b = next(right);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

Result<std::shared_ptr<Updater>> Updater::create(UpdateSettings settings)
{
    if (settings.server.empty() || settings.public_key.empty())
        return fail("Updates are not configured in this build");
    if (!settings.server.starts_with("https://") && !is_loopback_http(settings.server))
        return fail("The update server must be an https address");
    // The addresses are built by appending "/check" or "/latest", so a final slash would be
    // doubled.
    while (settings.server.ends_with('/'))
        settings.server.pop_back();
    // The key is parsed here, so an unusable one fails at creation and later checks can rely on
    // m_key.
    auto key = TRY(parse_minisign_key(settings.public_key));
    return std::make_shared<Updater>(std::move(settings), key);
}

Updater::Updater(UpdateSettings settings, MinisignKey key) : m_settings(std::move(settings)), m_key(key) {}

std::string Updater::check_address() const
{
    return m_settings.server + "/check/linux/" + std::string(update_arch()) + "/" + m_settings.version;
}

std::string Updater::latest_address() const { return m_settings.server + "/latest/linux/" + std::string(update_arch()); }

Status Updater::check_newer(const std::string& signed_version) const
{
    // An equal version is refused too, so the running version is not downloaded again.
    if (compare_versions(signed_version, m_settings.version) <= 0)
        return fail("The offered update " + signed_version + " is not newer than this version (" + m_settings.version + ")");
    return {};
}

// Plain http is accepted only when the configured server is itself on loopback; with an https
// server, a loopback download address is refused as well.
bool Updater::allowed_address(const std::string& url) const
{
    return url.starts_with("https://") || (is_loopback_http(m_settings.server) && is_loopback_http(url));
}

// A null JSON value means there is nothing to install: either the server answered 204 or the
// signed version is not newer. Problems come back as errors instead.
Result<json> Updater::check()
{
    http::Request request;
    request.url = check_address();
    auto response = http::send(request);
    if (!response)
        return fail(response.error().message);
    // Must come before the success test: 204 is a success status too, but has no body for
    // read_offer to parse.
    if (response->status == 204)
        return json();
    if (!response->is_success())
        return fail("Failed to check for updates: " + link_metadata::status_text(response->status));
    UpdateOffer offer = TRY(read_offer(response->body));
    // The answer's own version is not signed: a server could offer an older
    // signed build under a newer number. The signed one counts.
    auto version = signed_version(m_key, offer.signature);
    if (!version)
        return fail("Failed to check for updates: " + version.error().message);
    offer.version = *version;
    if (compare_versions(offer.version, m_settings.version) <= 0)
        return json();
    json answer { {"version", offer.version}, {"currentVersion", m_settings.version}, {"date", offer.date}, {"body", offer.notes} };
    // Taken only now, after the request, so a slow server does not block close or an installation
    // that is looking up its offer.
    std::lock_guard lock(m_mutex);
    // The caller passes this number back to download_and_install or close.
    answer["rid"] = m_next_rid;
    m_offers.emplace(m_next_rid++, std::move(offer));
    while (m_offers.size() > kept_offers)
        m_offers.erase(m_offers.begin());
    return answer;
}

void Updater::close(std::int64_t rid)
{
    std::lock_guard lock(m_mutex);
    m_offers.erase(rid);
}

// Refuses a disallowed address before touching the disk, then downloads, verifies and renames in
// that order. The returned path therefore names a file whose signature has matched; the caller
// decides when to delete it.
Result<std::filesystem::path> Updater::download_verified(const std::string& url, const std::string& signature, const std::string& name)
{
    if (!allowed_address(url))
        return fail("The update's address is not an https address: " + url);
    TRY_STATUS(make_private_folder(m_settings.download_folder));
    // The file keeps a name nothing opens until its signature is checked.
    auto partial = m_settings.download_folder / (name + ".part");
    TRY_STATUS(download_to_file(url, partial, "Failed to download file"));
    if (auto verified = verify_minisign(m_key, signature, partial); !verified) {
        std::filesystem::remove(partial);
        return fail(verified.error());
    }
    auto target = m_settings.download_folder / name;
    std::error_code error;
    // Both names lie in the same folder, so this is a plain rename, and it replaces a file left
    // there under the same name by an earlier run.
    std::filesystem::rename(partial, target, error);
    if (error)
        return fail("Failed to keep the downloaded update: " + error.message());
    return target;
}

// Makes no version check of its own: check stores only offers whose signed version is newer than
// the running one.
Status Updater::download_and_install(std::int64_t rid)
{
    UpdateOffer offer;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_offers.find(rid);
        if (found == m_offers.end())
            return fail("No update found");
        // Copied so that the lock can be released before the download. A close, or newer offers
        // pushing this one out, then cannot pull it away midway.
        offer = found->second;
    }
    auto name = TRY(download_file_name(offer.url.substr(0, offer.url.find_first_of("?#"))));
    auto file = TRY(download_verified(offer.url, offer.signature, name));
    // The result is held back so that the downloaded file is removed whether or not the
    // installation worked; the executable received its own copy.
    auto installed = replace_executable(m_settings.executable, file);
    std::filesystem::remove(file);
    TRY_STATUS(installed);
    // Reached only on success. After a failure the offer stays, so the same number can be tried
    // again.
    close(rid);
    return {};
}

Status Updater::download_and_open(platform::Opener& opener)
{
    http::Request request;
    request.url = latest_address();
    auto response = http::send(request);
    if (!response)
        return fail(response.error().message);
    if (!response->is_success())
        return fail("Failed to fetch update info: " + link_metadata::status_text(response->status));
    auto info = models::from_json_text<models::UpdateInfo>(response->body);
    if (!info)
        return fail("error decoding response body: " + info.error().message);
    // An answer without an address or not marked ok means there is no update, although the request
    // itself succeeded.
    if (info->asset.empty() || !info->ok)
        return fail("No updates available");
    auto name = TRY(download_file_name(info->filename));
    if (!allowed_address(info->asset))
        return fail("The update's address is not an https address: " + info->asset);
    auto signature = TRY(download_text(info->asset + ".minisig", "Failed to download the signature"));
    // Only the small signature has been fetched so far, so an old or equal version is refused
    // before the large download starts.
    TRY_STATUS(check_newer(TRY(signed_version(m_key, signature))));
    auto file = TRY(download_verified(info->asset, signature, name));
    // The file is not removed afterwards, as the program that opens it may still need it once this
    // call has returned.
    if (auto opened = opener.open_uri(file_uri(file)); !opened)
        return fail("Failed to open path: " + opened.error().message);
    return {};
}

}
