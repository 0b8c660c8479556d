#pragma once
// The database of an archive, checked before a restore moves anything: a
// file that is not a sound database, or one the migrations cannot bring up to
// date, would make the next start fail where the user cannot restore again.
#include "support/result.hpp"

#include <filesystem>

namespace corvanta::backup {

// Fails with the reason when the file is not an SQLite database, fails its
// quick check, or does not reach this program's schema through the built-in
// migrations (its own level may be older). The file itself is only read.
Status check_staged_database(const std::filesystem::path& path);

}
