#pragma once
// Runs one command of a family's table the way the dispatcher would, on the
// calling thread, for tests of command families.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "commands/command.hpp"

namespace corvanta::commands {

inline Reply call_in_table(const std::vector<CommandEntry>& table, std::string_view name, nlohmann::json args)
{
    for (const auto& entry : table)
        if (entry.name == name) {
            CommandRequest request { std::string(name), std::move(args), "main", {} };
            return entry.run(request);
        }
    ADD_FAILURE() << "no command " << name;
    return {};
}

}
