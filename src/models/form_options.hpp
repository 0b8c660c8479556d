#pragma once
// Form, template and paste options (`form_template_options`, `item_options`,
// and the arguments of run_form_fill and run_template_fill). Only read.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/field_table.hpp"

namespace corvanta::models {

// Keys pressed one after another after a paste.
enum class ClipFormKeyPress { Enter, Tab, TabTab, TabTabTab, EnterEnter, TabEnter, TabTabEnter };

template<>
struct ChoiceSchema<ClipFormKeyPress> {
    static constexpr std::array<std::string_view, 7> names { "Enter", "Tab", "TabTab", "TabTabTab", "EnterEnter",
        "TabEnter", "TabTabEnter" };
};

// One step of a form: a wait, a key press or a paste (tested in that order);
// performed only when `is_enable` is true.
struct FormField {
    std::optional<ClipFormKeyPress> press_keys_after_paste;
    std::optional<bool> is_press_keys_only;
    std::optional<bool> is_delay_only;
    std::optional<std::string> value; // the pasted text, or the wait ("1s" to "5s")
    std::optional<bool> is_enable;
};

struct FormOptions {
    std::vector<FormField> fields;
    std::optional<std::string> open_url;
    std::optional<bool> is_open_url_disabled;
};

// One {{label}} placeholder of a template.
struct TemplateOption {
    std::optional<std::string> id; // the front end's own identity; not used here
    std::optional<std::string> label;
    std::optional<std::string> value;
    std::optional<bool> is_value_masked;
    std::optional<std::vector<std::string>> select_options; // the front end's choices; not used here
    std::optional<bool> is_enable;
    std::optional<bool> is_global;
};

struct FormTemplateOptions {
    FormOptions form_options;
    std::vector<TemplateOption> template_options;
};

// The paste options of an item; `item_options` carries further keys that only
// the front end reads.
struct ItemField {
    std::optional<ClipFormKeyPress> press_keys_after_paste;
    std::optional<bool> no_link_card;
};

CORVANTA_RECORD_SCHEMA(FormField);
CORVANTA_RECORD_SCHEMA(FormOptions);
CORVANTA_RECORD_SCHEMA(TemplateOption);
CORVANTA_RECORD_SCHEMA(FormTemplateOptions);
CORVANTA_RECORD_SCHEMA(ItemField);

}
