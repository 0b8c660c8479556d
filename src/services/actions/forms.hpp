#pragma once
// Typing a form into another application: open its page, then for each field
// paste a value, press keys or wait.
#include <functional>
#include <string>
#include <string_view>

#include "models/form_options.hpp"
#include "platform/opener.hpp"
#include "services/actions/key_sequences.hpp"
#include "support/result.hpp"

namespace corvanta::actions {

// Puts plain text on the system clipboard.
using ClipboardTextWriter = std::function<Status(std::string_view)>;

struct FormDesktop {
    Keyboard keyboard;
    platform::Opener& opener;
    ClipboardTextWriter write_text;
};

// Fails with "Failed to open url: {}" / "Failed to write to clipboard: {}".
Status run_form_fill(const models::FormOptions& form, const FormDesktop& desktop);

// The seconds of a delay-only field ("5s", "+5", "12ss"); 0 when it does not read.
std::uint64_t form_delay_seconds(std::string_view value);

}
