#pragma once
// The first-line rule that answers before any scoring.
#include <optional>
#include <string_view>

namespace corvanta::lang_detect {

// For a first line such as "#! /usr/bin/env node": the language named by its
// third white-space token when that is a known interpreter, else "bash" for a
// line beginning "#!/bin/bash". Nothing for any other line.
std::optional<std::string_view> interpreter_line_language(std::string_view first_line);

}
