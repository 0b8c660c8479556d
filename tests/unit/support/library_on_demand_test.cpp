#include "support/library_on_demand.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace corvanta;

namespace {

struct MathCalls {
    double (*cos)(double) = nullptr;
    double (*floor)(double) = nullptr;
};

std::vector<LibrarySymbol> math_symbols(MathCalls& calls)
{
    return { library_symbol("cos", calls.cos), library_symbol("floor", calls.floor) };
}

}

// A library opened by its soname answers working calls, and a table kept in a
// static answers the same table again without opening anything anew.
TEST(LibraryOnDemand, OpensTheLibraryAndResolvesItsCalls)
{
    static const LibraryOnDemand<MathCalls> library("libm.so.6", math_symbols);
    auto calls = library.calls();
    ASSERT_TRUE(calls) << calls.error().message;
    EXPECT_EQ((*calls)->cos(0.0), 1.0);
    EXPECT_EQ((*calls)->floor(2.5), 2.0);
    EXPECT_EQ(*library.calls(), *calls);
}

// A library that is not there and a symbol a library lacks are errors naming
// them and the loader's reason, never a null call: no slot is filled, not
// even those resolved before the missing one.
TEST(LibraryOnDemand, UnavailableLibrariesAndSymbolsAreErrorsNamingThem)
{
    struct Case {
        const char* soname;
        const char* symbol;
        const char* prefix;
        const char* reason;
    };
    const Case cases[] = {
        {"libcorvanta-absent.so.0", "cos", "the library libcorvanta-absent.so.0 is unavailable: ",
            "cannot open shared object file"},
        {"libm.so.6", "corvanta_absent_symbol", "the library libm.so.6 has no symbol corvanta_absent_symbol: ",
            "undefined symbol: corvanta_absent_symbol"},
    };
    for (const auto& c : cases) {
        double (*first)(double) = nullptr;
        double (*second)(double) = nullptr;
        const LibrarySymbol symbols[] = {library_symbol("floor", first), library_symbol(c.symbol, second)};
        auto opened = open_library(c.soname, symbols);
        ASSERT_FALSE(opened) << c.soname;
        EXPECT_TRUE(opened.error().message.starts_with(c.prefix)) << opened.error().message;
        EXPECT_NE(opened.error().message.find(c.reason), std::string::npos) << opened.error().message;
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(second, nullptr);
    }
}
