/*
 * Opens SQLite files that carry the program's mark and moves a cursor over the rows of the records
 * table in rowid order. A forward walk keeps one statement, scan_, open on the records; while
 * scanning_ is set, field values are read straight from that statement, otherwise from row_, a
 * copy of the current record. Jumps, writes, batches and closing finalise or reset scan_ and clear
 * scanning_, and the next Skip prepares a fresh walk from the rowid after current_. current_ is 0
 * whenever the cursor is past the end, and each move sets it together with the row state.
 */
#include "platform/record_database.h"

#include <windows.h>

#include <sqlite3.h>

#include <cstring>

#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/text_search.h"

namespace {

// True when the file starts with an SQLite header that carries our application id.
bool HasRecordDatabaseHeader(const std::string& file) {
    // Sharing read and write lets the check run while another process has the database open; a
    // file that cannot be opened counts as unmarked.
    HANDLE h = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    unsigned char header[100] = {};
    DWORD got = 0;
    const BOOL ok = ReadFile(h, header, sizeof(header), &got, nullptr);
    CloseHandle(h);
    // The SQLite header is 100 bytes, so a shorter file is never a database; the 16 bytes compared
    // include the string's terminating NUL, and bytes 68 to 71 hold the application id as a
    // big-endian number.
    if (!ok || got < sizeof(header)) return false;
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return false;
    const unsigned id = (unsigned{header[68]} << 24) | (unsigned{header[69]} << 16) | (unsigned{header[70]} << 8) |
                        unsigned{header[71]};
    return id == RecordDatabase::kApplicationId;
}

// Wraps a column name as an SQL identifier, doubling each embedded quote: a"b becomes "a""b", so
// names with spaces or quotes still form a valid statement.
std::string QuoteIdentifier(const std::string& utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// One prepared statement, finalised at the end of its scope.
class Statement {
public:
    // A failed prepare leaves s_ null, which makes the object false and makes Step and Run return
    // false without touching SQLite.
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &s_, nullptr) != SQLITE_OK) s_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }
    // Step is for queries (true for each row); Run is for statements that produce no rows (true
    // only when the statement finished).
    bool Step() { return s_ && sqlite3_step(s_) == SQLITE_ROW; }
    bool Run() { return s_ && sqlite3_step(s_) == SQLITE_DONE; }

private:
    sqlite3_stmt* s_ = nullptr;
};

}  // namespace

RecordDatabase::~RecordDatabase() { CloseNow(); }

bool RecordDatabase::Open(const std::string& file, const std::string& alias) {
    // Any open database is closed first, so a failed Open also leaves nothing open.
    CloseNow();
    if (!HasRecordDatabaseHeader(file)) return false;
    sqlite3* db = nullptr;
    // Opened read-write without the create flag, so a file that has vanished since the header
    // check fails here instead of being created; SQLite can hand back a handle even when opening
    // fails, so that handle is closed.
    if (sqlite3_open_v2(AnsiToUtf8(file).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // Waits up to two seconds for another connection's lock before a statement reports busy.
    sqlite3_busy_timeout(db, 2000);
    // Reads through a mapping of the file rather than one system call per page.
    sqlite3_exec(db, "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
    db_ = db;
    {
        // The field names are read in column order; a file with no records table yields no columns
        // and is refused below.
        Statement columns(db_, "SELECT name FROM pragma_table_info('records') ORDER BY cid");
        while (columns.Step()) {
            fields_.push_back(Utf8ToAnsi(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0))));
        }
    }
    if (fields_.empty()) {
        CloseNow();
        return false;
    }
    alias_ = alias;
    title_ = FileTitle(file);
    // The cursor starts on the first record, or past the end when the table is empty; either way
    // Open succeeds.
    GoFirst();
    return true;
}

bool RecordDatabase::Close(const std::string& name) {
    if (!db_) return false;
    // The alias is compared exactly, and the title ignoring ASCII case.
    if (name != alias_ && ToLowerAscii(name) != ToLowerAscii(title_)) return false;
    CloseNow();
    return true;
}

void RecordDatabase::CloseNow() {
    // The walk's statement is finalised before the connection closes, so no statement of this
    // object keeps the connection alive.
    ForgetScan();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    fields_.clear();
    row_.clear();
    current_ = 0;
    alias_.clear();
    title_.clear();
}

void RecordDatabase::ForgetScan() {
    if (scan_) sqlite3_finalize(scan_);
    scan_ = nullptr;
    scanning_ = false;
}

int RecordDatabase::RecordCount() {
    if (!db_) return 0;
    Statement count(db_, "SELECT count(*) FROM records");
    return count.Step() ? sqlite3_column_int(count.get(), 0) : 0;
}

bool RecordDatabase::LoadRow(sqlite3_stmt* statement) {
    // Column 0 is the rowid; columns 1 onward are the fields in order.
    current_ = sqlite3_column_int64(statement, 0);
    // A record of the forward walk is read straight from the walk's statement.
    if (statement == scan_) {
        // Only the size is kept in step with the fields; CurrentUtf8 reads the values from scan_
        // while scanning_ is set, so nothing is copied per record.
        row_.resize(fields_.size());
        return true;
    }
    row_.assign(fields_.size(), std::string());
    // Columns beyond the known fields are ignored, and SQL NULL reads as an empty value.
    const int columns = sqlite3_column_count(statement) - 1;
    for (int i = 0; i < columns && i < static_cast<int>(row_.size()); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i + 1));
        if (text) row_[static_cast<size_t>(i)].assign(text, static_cast<size_t>(sqlite3_column_bytes(statement, i + 1)));
    }
    return true;
}

// Moves the forward walk one record on; past the end it leaves the cursor there.
bool RecordDatabase::StepScan() {
    // scan_ is null when preparing failed; that case and the end of the table both finish the walk
    // with the cursor past the end.
    if (scan_ && sqlite3_step(scan_) == SQLITE_ROW) {
        scanning_ = true;
        return LoadRow(scan_);
    }
    ForgetScan();
    current_ = 0;
    row_.clear();
    return false;
}

bool RecordDatabase::GoFirst() {
    if (!db_) return false;
    ForgetScan();
    // A failed prepare leaves scan_ null, so StepScan reports no record.
    if (sqlite3_prepare_v2(db_, "SELECT rowid, * FROM records ORDER BY rowid", -1, &scan_, nullptr) != SQLITE_OK) {
        scan_ = nullptr;
    }
    return StepScan();
}

bool RecordDatabase::GoLast() {
    if (!db_) return false;
    ForgetScan();
    // A one-off statement leaves scanning_ false, so a following Skip prepares a new walk from the
    // rowid after the last record, and that walk finds nothing.
    Statement last(db_, "SELECT rowid, * FROM records ORDER BY rowid DESC LIMIT 1");
    if (last.Step()) return LoadRow(last.get());
    current_ = 0;
    row_.clear();
    return false;
}

bool RecordDatabase::Skip() {
    // Past the end there is no record to skip from; GoFirst starts a new walk.
    if (!db_ || current_ == 0) return false;
    if (!scanning_) {
        // The walk was interrupted (a jump or a write): take it up after the current record.
        const long long from = current_;
        ForgetScan();
        // Resuming by rowid means that records added meanwhile do not shift where the walk goes
        // on: after rowid 7, it takes the smallest rowid above 7.
        if (sqlite3_prepare_v2(db_, "SELECT rowid, * FROM records WHERE rowid > ? ORDER BY rowid", -1, &scan_,
                               nullptr) != SQLITE_OK) {
            scan_ = nullptr;
        } else {
            sqlite3_bind_int64(scan_, 1, from);
        }
    }
    return StepScan();
}

int RecordDatabase::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fields_.size(); ++i) {
        // Equal length and a match at position 1, with the ignore-case flag set, make a whole-name
        // match; the first such field wins, and the result is -1 when none matches.
        if (fields_[i].size() == name.size() && FindInText(fields_[i], name, 1, true) == 1) return static_cast<int>(i);
    }
    return -1;
}

// The stored (UTF-8) value of a field of the current record.
std::string_view RecordDatabase::CurrentUtf8(int field) const {
    // A negative field (an unknown name from FieldIndex) or a cursor past the end reads as empty.
    if (current_ == 0 || field < 0 || static_cast<size_t>(field) >= row_.size()) return {};
    if (scanning_ && scan_) {
        // The view points into the statement's own buffer and stays good only until scan_ is
        // stepped, reset or finalised.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(scan_, field + 1));
        return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(scan_, field + 1)))
                    : std::string_view();
    }
    return row_[static_cast<size_t>(field)];
}

std::string RecordDatabase::ReadField(std::string_view name) const { return Utf8ToAnsi(CurrentUtf8(FieldIndex(name))); }

bool RecordDatabase::FindForward(std::string_view name, std::string_view text) {
    const int field = FieldIndex(name);
    // An unknown field matches no record, so the cursor is run to the end, as a failed search
    // leaves it.
    if (field < 0) {
        while (!AtEnd()) Skip();
        return false;
    }
    // Whole GBK characters map to whole UTF-8 sequences, and a UTF-8 sequence never matches from
    // the middle of another: a byte search of the converted text follows the same rule, without
    // converting every stored value.
    const std::string wanted = AnsiToUtf8(text);
    for (; !AtEnd(); Skip()) {
        const std::string_view value = CurrentUtf8(field);
        // An empty stored value never matches, even for an empty search text.
        if (!value.empty() && value.find(wanted) != std::string_view::npos) return true;
    }
    return false;
}

std::vector<std::string> RecordDatabase::StoredValues(std::string_view name) {
    std::vector<std::string> values;
    const int field = FieldIndex(name);
    if (!db_ || field < 0) return values;
    ForgetScan();
    current_ = 0;
    row_.clear();
    // Only the one column is selected, quoted so that any field name forms a valid statement; NULL
    // values come back as empty strings.
    Statement all(db_, "SELECT " + QuoteIdentifier(AnsiToUtf8(fields_[static_cast<size_t>(field)])) +
                           " FROM records ORDER BY rowid");
    while (all.Step()) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
        values.emplace_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(all.get(), 0)))
                                 : std::string());
    }
    return values;
}

bool RecordDatabase::BeginWrites() {
    if (!db_) return false;
    // The walk's read statement is finalised first; BEGIN IMMEDIATE takes the write lock at once,
    // waiting under the busy timeout, rather than at the first write.
    ForgetScan();
    return sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool RecordDatabase::EndWrites() {
    if (!db_) return false;
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool RecordDatabase::AddBlank() {
    if (!db_) return false;
    ForgetScan();
    Statement insert(db_, "INSERT INTO records DEFAULT VALUES");
    if (!insert.Run()) return false;
    // The new record becomes current with empty values; because the walk was forgotten, a later
    // Skip continues after the new record.
    current_ = sqlite3_last_insert_rowid(db_);
    row_.assign(fields_.size(), std::string());
    return true;
}

bool RecordDatabase::WriteField(std::string_view name, std::string_view value) {
    const int i = FieldIndex(name);
    if (!db_ || current_ == 0 || i < 0) return false;
    // Keep the forward walk's statement from holding a read lock across the write; the record's
    // other fields are kept from it first.
    if (scanning_ && scan_) {
        // Values are copied out of the statement before it is reset, because resetting it
        // invalidates the texts that CurrentUtf8 would read.
        for (size_t f = 0; f < row_.size(); ++f) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(scan_, static_cast<int>(f) + 1));
            if (text) row_[f].assign(text, static_cast<size_t>(sqlite3_column_bytes(scan_, static_cast<int>(f) + 1)));
        }
    }
    // The reset releases the statement's read; scan_ is kept, but with scanning_ false the next
    // Skip prepares a new walk from the current rowid.
    if (scan_) sqlite3_reset(scan_);
    scanning_ = false;
    const std::string utf8 = AnsiToUtf8(value);
    Statement update(db_, "UPDATE records SET " + QuoteIdentifier(AnsiToUtf8(fields_[static_cast<size_t>(i)])) +
                              " = ? WHERE rowid = ?");
    if (!update) return false;
    // SQLITE_TRANSIENT makes SQLite take its own copy of the local text.
    sqlite3_bind_text(update.get(), 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(update.get(), 2, current_);
    if (!update.Run()) return false;
    // The copy in row_ is updated so that reads of the current record see the new value without
    // another query.
    row_[static_cast<size_t>(i)] = utf8;
    return true;
}
