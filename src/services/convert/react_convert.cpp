// HTML to React markup: attribute names in their React spelling and style
// attributes as objects, by text rewriting.
#include "services/convert/converters.hpp"
#include "services/convert/react_attributes.hpp"
#include "services/convert/converter_text.hpp"

#include <algorithm>
#include <map>

namespace corvanta::convert {

namespace {

// Rewriting several style attributes can in theory uncover new ones in what
// it wrote; a few rounds cover every real text and keep the time linear.
constexpr int style_rounds = 8;

using NameMap = std::map<std::string, std::string_view, std::less<>>;

// What the attribute names found in the text ask for: how many style
// attributes to convert, and which names to respell before and after that
// (the names are handled in byte order, "style" among them).
struct CollectedNames {
    int style_count = 0;
    NameMap before_style;
    NameMap after_style;

    void add(const std::string& name)
    {
        if (name == "style")
            ++style_count;
        else if (auto spelling = react_attribute_name(name))
            (name < "style" ? before_style : after_style).emplace(name, *spelling);
    }
};

// Attribute names as a scan through the tags finds them: after a space inside
// a tag, everything up to the next "=" (spaces and ">" included).
CollectedNames collected_names(std::string_view html)
{
    CollectedNames names;
    std::string current;
    bool in_tag = false;
    bool collecting = false;
    for (char c : html) {
        if (c == '<') {
            in_tag = true;
            continue;
        }
        if (!in_tag)
            continue;
        if (c == '=') {
            names.add(current);
            current.clear();
            collecting = false;
        } else if (collecting) {
            current += c;
        } else if (c == ' ') {
            collecting = true;
        }
        if (c == '>')
            in_tag = false;
    }
    return names;
}

// Replaces every "name=" by "spelling=" for the given names in one pass. Where
// two names end at the same "=", the first in byte order wins, as when the
// names are replaced one after another in that order.
std::string replace_names(std::string_view text, const NameMap& names)
{
    if (names.empty())
        return std::string(text);
    size_t longest = 0;
    for (const auto& [name, spelling] : names)
        longest = std::max(longest, name.size());
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    size_t position = 0;
    for (size_t equals = text.find('='); equals != std::string_view::npos; equals = text.find('=', equals + 1)) {
        const std::pair<const std::string, std::string_view>* match = nullptr;
        for (size_t length = 1; length <= std::min(longest, equals - position); ++length) {
            auto found = names.find(text.substr(equals - length, length));
            if (found != names.end() && (!match || found->first < match->first))
                match = &*found;
        }
        if (!match)
            continue;
        out.append(text.substr(position, equals - position - match->first.size()));
        out.append(match->second);
        position = equals;
    }
    out.append(text.substr(position));
    return out;
}

std::string camel_case(std::string_view property)
{
    std::string out;
    bool capital = false;
    for (char c : property) {
        if (c == '-') {
            capital = true;
            continue;
        }
        out += capital ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        capital = false;
    }
    return out;
}

// "font-size: 12px" -> "fontSize: \"12px\"", keeping the white space around.
std::string declaration(std::string_view text)
{
    size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::string(text);
    std::string_view name = text.substr(0, colon);
    std::string_view value = text.substr(colon + 1);
    std::string_view trimmed_name = trim_unicode(name);
    std::string_view trimmed_value = trim_unicode(value);
    size_t lead = trimmed_name.data() - name.data();
    size_t gap = trimmed_value.data() - value.data();
    return std::string(name.substr(0, lead)) + camel_case(trimmed_name)
        + std::string(name.substr(lead + trimmed_name.size())) + ":" + std::string(value.substr(0, gap)) + "\""
        + std::string(trimmed_value) + "\"" + std::string(value.substr(gap + trimmed_value.size()));
}

std::string style_object(std::string_view declarations)
{
    std::string out;
    size_t start = 0;
    while (true) {
        size_t end = declarations.find(';', start);
        out += declaration(declarations.substr(start, end - start));
        if (end == std::string_view::npos)
            return out;
        out += ',';
        start = end + 1;
    }
}

// Converts up to `count` attributes written style=<quote>...<quote>, left to
// right; answers how many it converted, or -1 when one lacks its closing quote.
int convert_styles(std::string& text, char quote, int count)
{
    std::string opening = std::string("style=") + quote;
    std::string out;
    size_t position = 0;
    int converted = 0;
    for (; converted < count; ++converted) {
        size_t found = text.find(opening, position);
        if (found == std::string::npos)
            break;
        size_t close = text.find(quote, found + opening.size());
        if (close == std::string::npos) {
            converted = converted == 0 ? -1 : converted;
            break;
        }
        out.append(text, position, found - position);
        out += "style={{" + style_object(std::string_view(text).substr(found + opening.size(), close - found - opening.size())) + "}}";
        position = close + 1;
    }
    out.append(text, position);
    text = std::move(out);
    return converted;
}

void convert_style_attributes(std::string& text, int count)
{
    for (int round = 0; round < style_rounds && count > 0; ++round) {
        char quote = text.find("style='") != std::string::npos ? '\'' : '"';
        int converted = convert_styles(text, quote, count);
        if (converted <= 0)
            return;
        count -= converted;
    }
}

}

std::string convert_html_to_react(std::string_view text)
{
    CollectedNames names = collected_names(text);
    std::string result = replace_names(text, names.before_style);
    convert_style_attributes(result, names.style_count);
    return replace_names(result, names.after_style);
}

std::string convert_html_to_react_components(std::string_view text)
{
    std::string converted = convert_html_to_react(text);
    std::string_view markup = trim_unicode(converted);
    if (markup.starts_with("<!DOCTYPE html>"))
        markup.remove_prefix(std::string_view("<!DOCTYPE html>").size());
    std::string body(markup);
    if (body.starts_with("<html>"))
        body = replace_all(replace_all(body, "<html>", ""), "</html>", "");
    return "import React from \"react\"\n    \nfunction MyComponent() {\n    return (\n        " + body
        + "\n    )\n}";
}

}
