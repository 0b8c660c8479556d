// Build step: translations.yaml becomes the program's table of built-in
// texts, so that the program reads no YAML at start.
//
//     corvanta-translations-table translations.yaml builtin_texts.cpp
#include "services/settings/texts_build/translations_reader.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace translations = corvanta::translations;

namespace {

// A C++ string literal of `text`: octal escapes (never longer than three
// digits, unlike \x) for quotes, backslashes and every byte outside ASCII.
std::string literal(std::string_view text)
{
    // For example, a quote becomes \042 and the two UTF-8 bytes of "ö" become \303\266, so the
    // generated source is plain ASCII.
    std::string out = "\"";
    // The bytes must be unsigned: with a signed char those above 0x7f would be negative, and would
    // neither compare as intended nor print as three octal digits.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7f) {
            // Room for the backslash, three digits and the terminating null; the largest byte
            // gives \377. The padding to three digits keeps a digit that follows in the text from
            // joining the escape.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}

// Loads the YAML file, checks it through load_translations_from, builds the C++ source in memory
// and writes it last. Returns 2 for a wrong argument count and 1 for a failed read, parse or
// write, so that a build can stop on it.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: corvanta-translations-table TRANSLATIONS.yaml OUTPUT.cpp\n";
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    std::stringstream text;
    text << input.rdbuf();
    // A failed open shows here. An empty file passes and is refused by the loader instead.
    if (!input) {
        std::cerr << "corvanta-translations-table: cannot read " << argv[1] << "\n";
        return 1;
    }
    auto loaded = translations::load_translations_from(text.str());
    if (!loaded) {
        std::cerr << "Failed to parse translations at compile time: " << loaded.error().message << "\n";
        return 1;
    }
    // The source is collected in memory first, so a YAML text that fails to load leaves an
    // existing output file untouched.
    std::ostringstream out;
    out << "// Made by corvanta-translations-table from translations.yaml.\n"
           "#include \"services/settings/translations.hpp\"\n\n"
           "namespace corvanta::translations {\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < translations::language_codes.size(); ++i) {
        // The tables are unordered maps, whose iteration order is unspecified. Sorting a copy by
        // key gives the same output for the same texts.
        std::vector<std::pair<std::string, std::string>> rows(loaded->tables[i].begin(), loaded->tables[i].end());
        std::sort(rows.begin(), rows.end());
        // C++ has no arrays of length zero, so a language without texts gets an empty span under
        // the same name. The list of tables below can take either form, since an array converts to
        // a span.
        if (rows.empty()) {
            out << "constexpr std::span<const BuiltInText> texts_" << translations::language_codes[i] << ";\n\n";
            continue;
        }
        // The code becomes part of an identifier, as in texts_zhCN, so a language code may hold
        // only characters allowed there.
        out << "constexpr BuiltInText texts_" << translations::language_codes[i] << "[] = {\n";
        for (const auto& [key, value] : rows)
            out << "    { " << literal(key) << ", " << literal(value) << " },\n";
        out << "};\n\n";
    }
    out << "}\n\nstd::span<const BuiltInText> builtin_texts(std::size_t index)\n{\n"
           "    static constexpr std::span<const BuiltInText> tables[] = {";
    // The tables are listed in the order of language_codes, which is what makes an index from
    // language_index pick the right one.
    for (std::size_t i = 0; i < translations::language_codes.size(); ++i)
        out << (i ? ", " : " ") << "texts_" << translations::language_codes[i];
    // In the generated function an index past the end selects the first table, which is "en".
    out << " };\n    return index < std::size(tables) ? tables[index] : tables[0];\n}\n\n}\n";
    std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
    output << out.str();
    // Flushing before the test brings out errors of writes still held in the buffer; a file that
    // could not be opened fails here too.
    if (!output.flush()) {
        std::cerr << "corvanta-translations-table: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
