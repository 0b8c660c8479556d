#pragma once
// Five-megabyte inputs shaped to hurt backtracking engines, shared by the
// bounded-time tests and the benchmarks.
#include <string>

namespace corvanta::testing {

// Runs of "a" that almost match, with no final "b".
inline std::string near_miss_text(std::size_t size = 5u << 20)
{
    std::string text;
    text.reserve(size);
    while (text.size() + 41 < size)
        text += std::string(40, 'a') + "!";
    return text;
}

// Blocks of nested divs (depth 12) holding spans, about size bytes in all.
inline std::string nested_page(std::size_t size = 5u << 20)
{
    std::string block;
    for (int depth = 0; depth < 12; ++depth)
        block += "<div class=\"d\">";
    block += "<span>one</span><span>two</span><p>three</p>";
    for (int depth = 0; depth < 12; ++depth)
        block += "</div>";
    std::string page = "<!doctype html><html><body>";
    while (page.size() + block.size() < size)
        page += block;
    return page + "</body></html>";
}

}
