#pragma once
// The program's conversion module (corvanta-convert.so): the format
// conversions of services/convert and the libraries only they need (TOML,
// XML, Markdown). It is loaded on the first conversion, so a run that
// converts nothing never maps them.
#include "support/program_modules.hpp"
#include "support/result.hpp"

#include <string>
#include <string_view>

namespace corvanta::conversion {

// The version changes with the table below.
inline constexpr ProgramModule kConversionModule { "corvanta-convert.so", "corvanta_conversion_module", 1 };

struct ConversionModule {
    // convert::format_convert (services/convert/format_convert.hpp).
    Result<std::string> (*format_convert)(std::string_view text, std::string_view conversion_type);
};

// Converts `text` by the conversion named `conversion_type`, as
// convert::format_convert does, loading the module on the first call; fails
// with why when the module cannot be loaded.
Result<std::string> format_convert(std::string_view text, std::string_view conversion_type);

}
