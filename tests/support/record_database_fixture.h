// Record database files made directly with SQLite, for tests and benchmarks.
#pragma once

#include <string>
#include <vector>

namespace sbtest {

// Writes a record database file (replacing any file there) with the given fields (ANSI names) and
// rows of ANSI values, in one transaction. False when it cannot.
bool MakeRecordDatabase(const std::string& path, const std::vector<std::string>& fields,
                        const std::vector<std::vector<std::string>>& rows);

}  // namespace sbtest
