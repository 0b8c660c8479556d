#pragma once
// Deleted history must not stay readable in the database file. SQLite here
// overwrites with zeros every page a deletion frees (secure_delete), which
// for a clear of a large history writes all of it again inside the clear,
// holding the database for as long. A large clear therefore frees its pages
// as they are (FastDeletes) and marks the file; the history upkeep then
// overwrites every free page with zeros, a slice at a time, once the clear
// has committed, or after the next start when a kill cut it short.
#include "db/connection.hpp"
#include "support/result.hpp"

namespace corvanta::db {

// For the life of the scope: pages this connection frees keep their content
// (the caller marks the file), and its page cache is large enough for the
// index changes of a large deletion. Both go back to their settings after.
class FastDeletes {
public:
    explicit FastDeletes(Connection& connection);
    ~FastDeletes();
    FastDeletes(const FastDeletes&) = delete;
    FastDeletes& operator=(const FastDeletes&) = delete;

private:
    Connection& m_connection;
    std::string m_secure_delete;
    std::string m_cache_size;
};

// Inside the deletion's transaction: the mark survives exactly when the
// freed pages do.
Status mark_free_pages_unwiped(Connection& connection);
bool free_pages_unwiped(Connection& connection);

// Overwrites every free page with zeros and clears the mark. Each slice is
// its own short transaction, so captures and commands go on meanwhile.
Status wipe_free_pages(Connection& connection);

}
