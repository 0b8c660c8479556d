// The conversion module's entry point (services/conversion/conversion_module.hpp).
#include "services/conversion/conversion_module.hpp"
#include "services/convert/format_convert.hpp"

namespace {

constexpr corvanta::conversion::ConversionModule kModule { corvanta::convert::format_convert };

}

// The module's entry point (program_modules.hpp's load_module_table).
extern "C" __attribute__((visibility("default"))) const void* corvanta_conversion_module(unsigned version)
{
    return version == corvanta::conversion::kConversionModule.version ? &kModule : nullptr;
}
