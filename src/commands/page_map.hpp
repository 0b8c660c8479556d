#pragma once
// The pages' TypeScript view of the command, event and settings tables: the
// record interfaces the commands read and answer, the map of every command's
// arguments and answer, the map of every event's payload, and the settings
// the pages keep with the form they hold each in.
// corvanta-invoke writes the files; a test keeps the front end's copies equal
// to them.
#include "commands/command.hpp"

#include <span>
#include <string>

namespace corvanta::commands {

struct PageMap {
    std::string commands; // page_map.generated.ts: the records and the map
    std::string records;  // records.generated.ts: the result records again, by name
    std::string settings; // setting_keys.generated.ts: setting names and their forms
};

PageMap write_page_map(std::span<const CommandEntry> entries);

}
