#pragma once
// Commands whose bodies come later: they read their arguments exactly like the
// finished command will, then reject with "{command} is not available yet".
#include "commands/command.hpp"

namespace corvanta::commands {

template<typename... Params>
CommandEntry pending(std::string_view name, Form form, Params... params)
{
    return { name, form, adapter([name](auto&&...) { return not_available(name); }, params...) };
}

// Kinds whose records are not in the record layer yet are read as any JSON.
using AnyJson = nlohmann::json;
using Texts = std::vector<std::string>;
using OptText = std::optional<std::string>;
using OptBool = std::optional<bool>;

}
