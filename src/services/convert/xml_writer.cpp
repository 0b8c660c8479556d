/*
 * Turns a JSON value into an indented XML document. From the root, element, children and named
 * call one another down the tree and append to one shared output string. For an object, open_tag
 * goes over the members first: attributes are written into the tag, the text is remembered, and
 * the rest waits for children, which repeats the same two member tests. Both passes must agree on
 * those tests, or a member would be lost or written twice.
 */
#include "services/convert/xml_writer.hpp"

#include "services/convert/converter_text.hpp"

#include <cstdio>

namespace corvanta::convert {

namespace {

using nlohmann::json;

bool is_name_start(char32_t c)
{
    // The colon is absent although XML itself allows it in names, because here it only separates a
    // namespace prefix. The gaps at 0xD7 and 0xF7 leave out the multiplication and division signs.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || c == 0x200C || c == 0x200D || (c >= 0x2070 && c <= 0x218F)
        || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool is_name_char(char32_t c)
{
    return is_name_start(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
}

// An XML name without a namespace prefix.
bool is_plain_name(std::string_view name)
{
    if (name.empty())
        return false;
    // decode_utf8 reports the length of the character it read, which is the next step. The
    // stricter first-character rule applies at offset 0 only: "a1" is a name, "1a" is not.
    for (size_t offset = 0, length = 0; offset < name.size(); offset += length) {
        char32_t c = decode_utf8(name.substr(offset), length);
        if (offset == 0 ? !is_name_start(c) : !is_name_char(c))
            return false;
    }
    return true;
}

bool is_attribute_name(std::string_view name)
{
    return is_plain_name(name) || name == "xmlns" || (name.starts_with("xmlns:") && is_plain_name(name.substr(6)));
}

bool is_xml_char(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Text or attribute content; attributes also keep their line breaks and tabs.
Result<std::string> escaped(std::string_view text, bool in_attribute)
{
    std::string out;
    for (size_t offset = 0, length = 0; offset < text.size(); offset += length) {
        char32_t c = decode_utf8(text.substr(offset), length);
        if (!is_xml_char(c)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c == invalid_code_point ? 0xFFFD : c));
            return fail("character " + std::string(code) + " cannot be written in XML 1.0");
        }
        // A parser turns a raw carriage return into a line feed, and raw tabs and line feeds in an
        // attribute into spaces, so these go out as numeric references. Escaping ">" keeps "]]>"
        // out of text, where XML forbids it.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        case '"': out += in_attribute ? "&quot;" : "\""; break;
        case '\n': out += in_attribute ? "&#10;" : "\n"; break;
        case '\t': out += in_attribute ? "&#9;" : "\t"; break;
        default: out.append(text.substr(offset, length));
        }
    }
    return out;
}

bool is_attribute_member(const std::string& name, const json& member)
{
    // A member that fails this test is still written, as a child: {"@x": [1]} becomes an item
    // element with the key "@x" and the text 1.
    return name.starts_with('@') && is_attribute_name(std::string_view(name).substr(1)) && member.is_primitive();
}

bool is_text_member(const std::string& name, const json& member) { return name == "$text" && member.is_primitive(); }

std::string scalar_text(const json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    return value.is_null() ? std::string() : tidy_exponents(value.dump());
}

class XmlWriter {
public:
    std::string take() { return std::move(m_out); }

    // `pretty`: children go on their own indented lines; mixed content stays
    // compact so that no added white space joins the text.
    Status element(const std::string& key, const json& value, int depth, bool pretty);

private:
    Status open_tag(const std::string& key, const json& value, bool& has_children, const json*& text);
    Status children(const json& value, int depth, bool pretty);
    Status named(const std::string& key, const json& value, int depth, bool pretty);
    void line_start(int depth, bool pretty);

    std::string m_out;
};

void XmlWriter::line_start(int depth, bool pretty)
{
    if (pretty)
        m_out += "\n" + std::string(size_t(depth) * 2, ' ');
}

// Leaves the tag unclosed, since element decides whether "/>" or ">" follows. For a primitive
// value, text already points at the value itself; for an object it is set here to point into
// value, so value must outlive its use.
Status XmlWriter::open_tag(const std::string& key, const json& value, bool& has_children, const json*& text)
{
    bool plain = is_plain_name(key);
    m_out += "<" + std::string(plain ? key : "item");
    if (!plain)
        m_out += " key=\"" + TRY(escaped(key, true)) + "\"";
    has_children = value.is_array() && !value.empty();
    if (!value.is_object())
        return {};
    for (const auto& [name, member] : value.items()) {
        if (is_attribute_member(name, member))
            m_out += " " + name.substr(1) + "=\"" + TRY(escaped(scalar_text(member), true)) + "\"";
        else if (is_text_member(name, member))
            text = &member;
        else
            has_children = true;
    }
    return {};
}

Status XmlWriter::element(const std::string& key, const json& value, int depth, bool pretty)
{
    bool has_children = false;
    const json* text = value.is_primitive() ? &value : nullptr;
    TRY_STATUS(open_tag(key, value, has_children, text));
    // Null, an empty object and an empty array become a self-closing tag, while an empty string
    // still counts as text and gets a start and an end tag.
    if (!has_children && (!text || text->is_null())) {
        m_out += "/>";
        return {};
    }
    m_out += ">";
    if (text)
        m_out += TRY(escaped(scalar_text(*text), false));
    // Once an element has text, its whole subtree is written without line breaks, not just this
    // level.
    bool pretty_inside = pretty && !text;
    if (has_children) {
        TRY_STATUS(children(value, depth + 1, pretty_inside));
        line_start(depth, pretty_inside);
    }
    m_out += "</" + std::string(is_plain_name(key) ? key : "item") + ">";
    return {};
}

Status XmlWriter::children(const json& value, int depth, bool pretty)
{
    if (value.is_array()) {
        for (const auto& entry : value) {
            line_start(depth, pretty);
            TRY_STATUS(element("item", entry, depth, pretty));
        }
        return {};
    }
    for (const auto& [name, member] : value.items()) {
        if (!is_attribute_member(name, member) && !is_text_member(name, member))
            TRY_STATUS(named(name, member, depth, pretty));
    }
    return {};
}

// A member: an array becomes one element per entry, all of the member's name.
Status XmlWriter::named(const std::string& key, const json& value, int depth, bool pretty)
{
    // An empty array would vanish if it were looped over, so it is written as one empty element.
    if (!value.is_array() || value.empty()) {
        line_start(depth, pretty);
        return element(key, value, depth, pretty);
    }
    for (const auto& entry : value) {
        line_start(depth, pretty);
        // An array directly inside an array would lose its grouping, so it is wrapped: "a" holding
        // [[1,2],[3]] gives two a elements, the first with the item children 1 and 2, the second
        // with the item child 3.
        TRY_STATUS(element(key, entry.is_array() ? json{{"item", entry}} : entry, depth, pretty));
    }
    return {};
}

}

Result<std::string> write_xml(const json& value)
{
    XmlWriter writer;
    TRY_STATUS(writer.element("root", value, 0, true));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + writer.take() + "\n";
}

}
