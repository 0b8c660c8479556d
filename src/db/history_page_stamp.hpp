#pragma once
// A value that changes with every insert, delete and date change in the
// history, whoever writes it: the history pages remember where rows stood
// and trust that only while this value is the one they were read with. Kept
// out of the fixed migrations, like the history date index.
#include "db/connection.hpp"

namespace corvanta::db {

// Creates the one-row stamp table and the triggers that renew it.
Status prepare_history_page_stamp(Connection& connection);

}
