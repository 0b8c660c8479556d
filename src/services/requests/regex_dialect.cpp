/*
 * Turns a user pattern into a compiled engine and runs searches and replacements with it.
 * Compiling translates the pattern first, then fetches the module's call table and has the module
 * build the engine, which is kept together with the table that must release it. Listing and
 * replacing both run on one match loop, whose groups are views into the searched text, so that
 * text must outlive them. A null text is swapped for an empty one before matching, because a null
 * group pointer is the mark of a group that took no part.
 */
#include "services/requests/regex_dialect.hpp"

#include <charconv>

#include "services/requests/regex_module.hpp"
#include "services/requests/rule_text.hpp"

namespace corvanta::requests {

namespace {

bool is_name_char(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// RE2 cannot tell an empty group from a missing one in a null text.
std::string_view non_null(std::string_view text)
{
    // Static, so the view handed out stays valid after the call.
    static constexpr char kEmpty[] = "";
    return text.data() ? text : std::string_view(kEmpty, 0);
}

}

void UserRegex::Release::operator()(RegexEngine* engine) const
{
    module->release(engine);
}

UserRegex::UserRegex(Engine engine) : m_engine(std::move(engine)) {}
// A moved-from regex has no engine left: assign to it or destroy it, but do not match with it.
UserRegex::UserRegex(UserRegex&&) noexcept = default;
UserRegex& UserRegex::operator=(UserRegex&&) noexcept = default;
UserRegex::~UserRegex() = default;

Result<UserRegex> UserRegex::compile(std::string_view pattern)
{
    // A pattern that fails translation returns here, before the module is loaded.
    std::string translated = TRY(translate_pattern(pattern));
    const RegexModule* module = TRY(regex_module());
    RegexEngine* engine = TRY(module->compile(translated));
    return UserRegex(Engine(engine, Release { module }));
}

void UserRegex::for_each_match(std::string_view text, const std::function<void(const Match&)>& visit) const
{
    text = non_null(text);
    std::vector<std::string_view> groups(1 + std::size_t(module().group_count(*m_engine)));
    std::optional<std::size_t> last_end;
    std::size_t position = 0;
    Match match;
    // With a* on "baac" this visits "" at 0, "aa" at 1 and "" at 4. The empty matches found again
    // at 0 and at 3 are skipped, as a match has just ended there.
    while (position <= text.size()) {
        if (!module().match(*m_engine, text, position, groups))
            return;
        std::size_t start = std::size_t(groups[0].data() - text.data());
        std::size_t end = start + groups[0].size();
        if (start == end && last_end == end) {
            if (position >= text.size())
                return;
            // Steps over a whole code point, so that the next search does not start inside a UTF-8
            // sequence.
            position = next_code_point(text, position);
            continue;
        }
        match.groups.clear();
        for (auto group : groups)
            match.groups.push_back(group.data() ? std::optional<std::string_view>(group) : std::nullopt);
        visit(match);
        last_end = end;
        position = end;
    }
}

std::vector<std::string> UserRegex::match_texts(std::string_view text) const
{
    std::vector<std::string> texts;
    for_each_match(text, [&](const Match& match) { texts.emplace_back(*match.groups[0]); });
    return texts;
}

bool UserRegex::is_found_in(std::string_view text) const
{
    return module().match(*m_engine, non_null(text), 0, {});
}

std::optional<int> UserRegex::group_index(std::string_view reference) const
{
    int index = 0;
    auto [end, error] = std::from_chars(reference.data(), reference.data() + reference.size(), index);
    // The whole reference must be a number; "1a" is looked up as a name instead.
    if (error == std::errc() && end == reference.data() + reference.size())
        return index;
    if (error == std::errc::result_out_of_range)
        return std::nullopt;
    int named = module().named_group(*m_engine, reference);
    return named < 0 ? std::nullopt : std::optional<int>(named);
}

// "$$" is a dollar; "$name" takes the longest run of letters, digits and
// underscores, "${name}" runs to the brace; a number is a group index. A
// group that does not exist or did not take part inserts nothing.
std::string UserRegex::expand(std::string_view replacement, const Match& match) const
{
    std::string out;
    std::size_t i = 0;
    while (i < replacement.size()) {
        if (replacement[i] != '$' || i + 1 >= replacement.size()) {
            out += replacement[i++];
            continue;
        }
        std::string_view reference;
        std::size_t after = i + 1;
        if (replacement[after] == '$') {
            out += '$';
            i += 2;
            continue;
        }
        if (replacement[after] == '{') {
            std::size_t close = replacement.find('}', after);
            if (close != std::string_view::npos) {
                reference = replacement.substr(after + 1, close - after - 1);
                after = close + 1;
            }
        } else {
            // In "$1a" the reference is "1a", not group 1; "${1}a" gives group 1 followed by an a.
            std::size_t end = after;
            while (end < replacement.size() && is_name_char(replacement[end]))
                ++end;
            reference = replacement.substr(after, end - after);
            after = end;
        }
        // "${}", an unclosed "${" and a dollar before other punctuation end up here: the dollar is
        // copied and the rest is read as plain text.
        if (reference.empty()) {
            out += replacement[i++];
            continue;
        }
        auto index = group_index(reference);
        // The cast turns a negative index into a huge one, so the size check turns it down too.
        if (index && std::size_t(*index) < match.groups.size() && match.groups[std::size_t(*index)])
            out += *match.groups[std::size_t(*index)];
        i = after;
    }
    return out;
}

std::string UserRegex::replace_all(std::string_view text, std::string_view replacement) const
{
    // Must happen here as well: the offsets below are pointer differences, so the groups and this
    // view have to share one buffer.
    text = non_null(text);
    std::string out;
    std::size_t copied = 0;
    for_each_match(text, [&](const Match& match) {
        std::size_t start = std::size_t(match.groups[0]->data() - text.data());
        out.append(text.substr(copied, start - copied));
        out += expand(replacement, match);
        // With \d+ and "<$0>", "a1b22" gives "a<1>", copied becomes 2, then "b<22>" and copied
        // becomes 5.
        copied = start + match.groups[0]->size();
    });
    out.append(text.substr(copied));
    return out;
}

}
