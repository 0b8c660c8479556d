/*
 * Finds the nearest .env file at or above a folder, checks its owner and mode, and copies its
 * pairs into the process environment. load_dotenv drives the work: find_dotenv picks the path,
 * parse_dotenv splits the text into lines and parse_value decodes what follows each equals sign.
 * Variables the process already has win over the file. Since setenv must not run beside getenv in
 * other threads, loading belongs before threads start.
 */
#include "main/dotenv.hpp"

#include "support/files.hpp"
#include "support/log.hpp"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanta::startup {

namespace {

bool is_trusted(const std::filesystem::path& path)
{
    // stat follows symbolic links, so owner and mode are those of the target file.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    bool owner_ok = info.st_uid == ::getuid() || info.st_uid == 0;
    // One write bit for group or others is enough to refuse: mode 0644 passes, 0664 does not.
    return owner_ok && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool is_name(std::string_view name)
{
    // The empty test comes first because name[0] needs a character. "A.B" and "_A1" pass; "1A" and
    // "A-B" do not.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.')
            return false;
    return true;
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // The carriage return is dropped only at the end, which lets files with CRLF line ends parse
    // like the others.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The value part: quoted values keep their content ("\n" unescaped in double
// quotes); unquoted values end at a " #" comment.
std::optional<std::string> parse_value(std::string_view raw)
{
    raw = trim(raw);
    if (raw.empty())
        return std::string();
    char quote = raw.front();
    if (quote == '"' || quote == '\'') {
        // Searching from the back finds the closing quote and drops what follows it: "a b" # note
        // gives a b. Position 0 means the opening quote is the only one, so the value is
        // unreadable.
        auto end = raw.rfind(quote);
        if (end == 0)
            return std::nullopt;
        std::string value(raw.substr(1, end - 1));
        if (quote == '"') {
            std::string unescaped;
            for (size_t i = 0; i < value.size(); ++i) {
                if (value[i] == '\\' && i + 1 < value.size()) {
                    char next = value[++i];
                    unescaped += next == 'n' ? '\n' : next == 't' ? '\t' : next;
                } else {
                    unescaped += value[i];
                }
            }
            return unescaped;
        }
        return value;
    }
    // The space is required: a#b stays whole, while a #b gives a.
    if (auto comment = raw.find(" #"); comment != std::string_view::npos)
        raw = trim(raw.substr(0, comment));
    return std::string(raw);
}

}

std::optional<std::filesystem::path> find_dotenv(const std::filesystem::path& start)
{
    std::error_code error;
    auto folder = std::filesystem::absolute(start, error);
    if (error)
        return std::nullopt;
    while (true) {
        auto candidate = folder / ".env";
        struct stat info {};
        // The first regular file ends the search even when it is refused; a parent's file is not
        // tried instead. A folder named .env is passed over.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            return is_trusted(candidate) ? std::optional(candidate) : std::nullopt;
        // At the root the parent is the folder itself, which would otherwise loop forever.
        if (!folder.has_parent_path() || folder.parent_path() == folder)
            return std::nullopt;
        folder = folder.parent_path();
    }
}

int load_dotenv(const std::filesystem::path& start)
{
    auto path = find_dotenv(start);
    if (!path)
        return 0;
    auto text = read_file_capped(*path, dotenv_max_bytes);
    if (!text) {
        if (text.error().kind == ErrorKind::Invalid)
            log::err("The .env file " + path->string() + " was skipped: " + text.error().message);
        return 0;
    }
    auto entries = parse_dotenv(*text);
    // Sizes are checked in a pass of their own, before the first setenv, so an oversized entry
    // leaves the environment untouched. The extra 1 is the equals sign: a 4-byte name with a
    // 32763-byte value just fits in 32768.
    for (const auto& [name, value] : entries) {
        if (name.size() + value.size() + 1 > dotenv_max_entry_bytes) {
            log::err("The .env file " + path->string() + " was skipped: the value of " + name + " is longer than "
                + std::to_string(dotenv_max_entry_bytes) + " bytes");
            return 0;
        }
    }
    int set = 0;
    for (const auto& [name, value] : entries) {
        // A variable that exists but is empty also counts as present. When the file repeats a
        // name, its first value wins and is counted once.
        if (!std::getenv(name.c_str()) && ::setenv(name.c_str(), value.c_str(), 0) == 0)
            ++set;
    }
    return set;
}

std::vector<std::pair<std::string, std::string>> parse_dotenv(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> entries;
    std::string_view rest = text;
    while (!rest.empty()) {
        auto end = rest.find('\n');
        std::string_view line = trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.starts_with("export "))
            line = trim(line.substr(7));
        // Splits at the first equals sign, so A=b=c gives the name A and the value b=c.
        auto equals = line.find('=');
        if (equals == std::string_view::npos)
            break; // an unreadable line ends the loading
        std::string name(trim(line.substr(0, equals)));
        auto value = parse_value(line.substr(equals + 1));
        if (!is_name(name) || !value)
            break;
        entries.emplace_back(std::move(name), std::move(*value));
    }
    return entries;
}

}
