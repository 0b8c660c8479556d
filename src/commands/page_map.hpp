#pragma once
// The pages' TypeScript view of the command and event tables: the record
// interfaces the commands read and answer, the map of every command's
// arguments and answer, and the map of every event's payload.
// corvanta-invoke writes the files; a test keeps the front end's copies equal
// to them.
#include "commands/command.hpp"

#include <span>
#include <string>

namespace corvanta::commands {

struct PageMap {
    std::string commands; // page_map.generated.ts: the records and the map
    std::string records;  // records.generated.ts: the result records again, by name
};

PageMap write_page_map(std::span<const CommandEntry> entries);

}
