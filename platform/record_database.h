// The program's record database: files of records whose fields are texts, walked with a cursor.
//
// A record database file is an SQLite database marked with this program's application id, holding
// one table "records" whose columns are the fields (names and values stored as UTF-8, read and
// written as the program's ANSI text). A file without the mark is never opened, and so never
// changed, whatever it holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class RecordDatabase {
public:
    // The application id in the header of every record database file ("SBRD").
    static constexpr unsigned kApplicationId = 0x53425244;

    RecordDatabase() = default;
    ~RecordDatabase();
    RecordDatabase(const RecordDatabase&) = delete;
    RecordDatabase& operator=(const RecordDatabase&) = delete;

    // Opens an existing record database file under an alias; the cursor stands on the first record.
    // False (and nothing opened) when the file is missing or not a record database.
    bool Open(const std::string& file, const std::string& alias);
    bool IsOpen() const { return db_ != nullptr; }
    // Closes the database when name is its alias or its file's title (the name without folder and
    // extension, any case). False when it names something else or nothing is open.
    bool Close(const std::string& name);

    int RecordCount();
    // Cursor moves; false when there is no such record (the cursor is then past the end).
    bool GoFirst();
    bool GoLast();
    bool Skip();
    bool AtEnd() const { return current_ == 0; }

    // A field of the current record; "" past the end or for a field the file does not have.
    std::string ReadField(std::string_view name) const;
    // Moves the cursor forward, starting with the current record, to the first record whose field
    // contains text (the program's text search: exact bytes, whole characters; an empty text is in
    // every non-empty field). False, with the cursor past the end, when no record does.
    bool FindForward(std::string_view name, std::string_view text);
    // Every record's value of a field as stored (UTF-8), in record order; nothing for a field the
    // file does not have. One pass over the file; the cursor is left past the end.
    std::vector<std::string> StoredValues(std::string_view name);
    // Appends a record with every field empty and makes it current.
    bool AddBlank();
    // Changes a field of the current record.
    bool WriteField(std::string_view name, std::string_view value);
    // The writes between BeginWrites and EndWrites reach the file as one step (one transaction)
    // rather than one each; a close before EndWrites drops them. False when nothing is open or a
    // batch cannot be begun or ended.
    bool BeginWrites();
    bool EndWrites();

private:
    void CloseNow();
    int FieldIndex(std::string_view name) const;
    bool LoadRow(sqlite3_stmt* statement);
    std::string_view CurrentUtf8(int field) const;
    bool StepScan();
    void ForgetScan();

    sqlite3* db_ = nullptr;
    std::string alias_, title_;
    std::vector<std::string> fields_;  // ANSI names, in column order
    std::vector<std::string> row_;     // UTF-8 values of the current record
    long long current_ = 0;            // rowid of the current record, 0 past the end
    sqlite3_stmt* scan_ = nullptr;     // walks the records in order while the cursor moves forward
    bool scanning_ = false;            // scan_ stands on the current record
};
