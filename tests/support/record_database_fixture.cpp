/*
 * Builds a record database file directly with SQLite. Any old file is deleted, and the path is
 * opened from ANSI as UTF-8. The file is stamped with RecordDatabase::kApplicationId and given a
 * records table of TEXT columns. It is then filled through one prepared INSERT inside a single
 * transaction.
 */
#include "tests/support/record_database_fixture.h"

#include <windows.h>

#include <sqlite3.h>

#include "platform/code_page.h"
#include "platform/record_database.h"

namespace sbtest {

bool MakeRecordDatabase(const std::string& path, const std::vector<std::string>& fields,
                        const std::vector<std::vector<std::string>>& rows) {
    DeleteFileA(path.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(AnsiToUtf8(path).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // sqlite3_open_v2 may hand back a handle even when it fails; closing releases it.
        sqlite3_close(db);
        return false;
    }
    std::string columns, marks;
    for (const std::string& f : fields) {
        // Fields {"a", "b"} give two quoted TEXT columns that default to '', with the marks "?,
        // ?".
        columns += (columns.empty() ? "\"" : ", \"") + AnsiToUtf8(f) + "\" TEXT NOT NULL DEFAULT ''";
        marks += marks.empty() ? "?" : ", ?";
    }
    const std::string setup = "PRAGMA application_id = " + std::to_string(RecordDatabase::kApplicationId) +
                              "; CREATE TABLE records (" + columns + "); BEGIN;";
    bool ok = sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, ("INSERT INTO records VALUES (" + marks + ")").c_str(), -1, &insert, nullptr) ==
                   SQLITE_OK;
    for (size_t r = 0; ok && r < rows.size(); ++r) {
        for (size_t i = 0; i < fields.size(); ++i) {
            // Missing values of a short row become ""; extra values are ignored.
            const std::string value = i < rows[r].size() ? AnsiToUtf8(rows[r][i]) : std::string();
            // SQLITE_TRANSIENT makes SQLite copy the text, because value ends with this iteration.
            sqlite3_bind_text(insert, static_cast<int>(i) + 1, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // After a failure COMMIT is skipped, and closing the connection rolls the open transaction
    // back.
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace sbtest
