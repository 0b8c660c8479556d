#pragma once
// UTF-8 output for texts built from code points (checks: support/utf8.hpp).
#include <string>
#include <string_view>

namespace corvanta::models {

void append_utf8(std::string& out, char32_t code_point);

}
