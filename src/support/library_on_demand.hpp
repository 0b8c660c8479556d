#pragma once
// System libraries that only rarely used features need, opened by their
// soname on first use instead of being linked: a run that never uses them
// never maps them. Their headers still give the types and constants.
#include "support/result.hpp"

#include <span>
#include <vector>

namespace corvanta {

// A symbol to resolve and where its address goes.
struct LibrarySymbol {
    const char* name;
    void* slot;
    void (*store)(void* slot, void* address);
};

// The symbol `name` stored into `slot` (a function or object pointer).
template<typename T>
LibrarySymbol library_symbol(const char* name, T*& slot)
{
    return { name, &slot, [](void* at, void* address) { *static_cast<T**>(at) = reinterpret_cast<T*>(address); } };
}

// Opens `soname` (RTLD_NOW | RTLD_LOCAL) and stores the address of every
// symbol; the library then stays loaded for the process's life. The error
// names the library, or the symbol it lacks, and the loader's reason.
Status open_library(const char* soname, std::span<const LibrarySymbol> symbols);

// One library's table of typed calls (a struct of pointers that `symbols`
// lists), opened once by whoever first needs it. Keep it in a function-local
// static: its construction is then thread-safe and happens once, and a
// library that could not be opened stays so for the process (no retries).
template<typename Table>
class LibraryOnDemand {
public:
    using Symbols = std::vector<LibrarySymbol> (*)(Table& table);

    LibraryOnDemand(const char* soname, Symbols symbols) : m_opened(open_library(soname, symbols(m_table))) {}

    // The table, or why the library is unavailable: the same answer for
    // every call, from any thread.
    Result<const Table*> calls() const
    {
        if (!m_opened)
            return fail(m_opened.error());
        return &m_table;
    }

private:
    Table m_table {};  // before m_opened: filled while it is initialised
    Status m_opened;
};

}
