#pragma once
// Filling a template's {{label}} placeholders from its options, the clipboard
// and the user's global templates, and applying global templates to any text
// that is copied from an item.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/form_options.hpp"
#include "services/settings/app_settings.hpp"
#include "support/result.hpp"

namespace corvanta::actions {

// The current clipboard text; nullopt when it cannot be read.
using ClipboardTextReader = std::function<std::optional<std::string>()>;

// The filled text, or "Invalid regex: {}" when a label cannot become a pattern.
Result<std::string> run_template_fill(const settings::SettingsMap& settings, const std::optional<std::string>& template_value,
    const std::vector<models::TemplateOption>& options, bool is_preview, const ClipboardTextReader& read_clipboard);

// Every enabled global template's placeholder replaced by its value; never fails.
std::string apply_global_templates(std::string_view text, const settings::SettingsMap& settings);

// "(?i)\{\{\s*NAME\s*\}\}" with NAME taken literally.
std::string placeholder_pattern_text(std::string_view name);

}
