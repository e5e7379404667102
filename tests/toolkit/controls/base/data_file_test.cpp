/*
 * Tests an in-memory DataFile through reads by offset and length, edits (overwrite, clear, append,
 * insert, range delete), its behaviour while closed, and copies. Each table of cases runs in a
 * loop and streams the case's name into failure messages. Every edit case starts from its own
 * fresh ten-byte file from TenBytes, so no case sees another's changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "toolkit/controls/base/data_file.h"

using namespace toolkit;

namespace {

// B and S copy byte for byte between text and bytes, with no encoding step, so expectations can be
// written as plain strings.
DataFile::Bytes B(const std::string& text) { return DataFile::Bytes(text.begin(), text.end()); }
std::string S(const DataFile::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A file holding "0123456789".
DataFile TenBytes() {
    // A default-constructed file is closed and refuses writes, so it must be opened before
    // Overwrite. EXPECT rather than ASSERT is used because gtest's ASSERT macros only work in
    // functions returning void.
    DataFile file;
    file.OpenMemoryFile();
    EXPECT_TRUE(file.Overwrite(B("0123456789")));
    return file;
}

TEST(DataFileTest, Reads) {
    const DataFile file = TenBytes();
    // A nullopt offset or length means the argument is left out. With both left out the whole file
    // is read, and with only an offset nothing is read. A negative offset counts from 0, so (-5,
    // 3) gives "012". A length past the end is cut: (8, 5) has only two bytes left, giving "89".
    const struct Case {
        const char* name;
        std::optional<std::int64_t> offset, length;
        const char* expected;
    } cases[] = {
        {"everything", std::nullopt, std::nullopt, "0123456789"},
        {"offset and length", 2, 3, "234"},
        {"offset 0", 0, 3, "012"},
        {"offset 1 is one byte in", 1, 3, "123"},
        {"negative offset reads from the start", -5, 3, "012"},
        {"length alone reads from the start", std::nullopt, 4, "0123"},
        {"offset alone reads nothing", 3, std::nullopt, ""},
        {"cut at the end", 8, 5, "89"},
        {"at the end", 10, 2, ""},
        {"past the end", 50, 2, ""},
        {"length 0", 2, 0, ""},
        {"negative length", 2, -1, ""},
        {"length beyond everything", 0, std::numeric_limits<std::int64_t>::max(), "0123456789"},
    };
    for (const Case& c : cases) EXPECT_EQ(S(file.Read(c.offset, c.length)), c.expected) << c.name;
    EXPECT_EQ(file.Length(), 10);
}

TEST(DataFileTest, Changes) {
    using Change = std::function<bool(DataFile&)>;
    // Each change reports success. The delete cases show the start is moved up to 0 before the
    // count applies: DeleteRange(-2, 2) removes the first two bytes, leaving "23456789". A delete
    // that reaches no byte returns false and leaves all ten bytes.
    const struct Case {
        const char* name;
        Change change;
        bool result;
        const char* expected;
    } cases[] = {
        {"overwrite with fewer bytes", [](DataFile& f) { return f.Overwrite(B("abc")); }, true, "abc"},
        {"overwrite with nothing", [](DataFile& f) { return f.Overwrite({}); }, true, ""},
        {"clear", [](DataFile& f) { return f.Clear(); }, true, ""},
        {"append", [](DataFile& f) { return f.Append(B("ab")); }, true, "0123456789ab"},
        {"insert at the start", [](DataFile& f) { return f.Insert(0, B("ab")); }, true, "ab0123456789"},
        {"insert inside", [](DataFile& f) { return f.Insert(4, B("ab")); }, true, "0123ab456789"},
        {"insert at the end", [](DataFile& f) { return f.Insert(10, B("ab")); }, true, "0123456789ab"},
        {"insert past the end appends", [](DataFile& f) { return f.Insert(99, B("ab")); }, true, "0123456789ab"},
        {"insert before the start prepends", [](DataFile& f) { return f.Insert(-3, B("ab")); }, true,
         "ab0123456789"},
        {"delete inside", [](DataFile& f) { return f.DeleteRange(2, 3); }, true, "0156789"},
        {"delete cut at the end", [](DataFile& f) { return f.DeleteRange(8, 5); }, true, "01234567"},
        {"delete from before the start", [](DataFile& f) { return f.DeleteRange(-2, 2); }, true, "23456789"},
        {"delete at the end", [](DataFile& f) { return f.DeleteRange(10, 1); }, false, "0123456789"},
        {"delete past the end", [](DataFile& f) { return f.DeleteRange(99, 1); }, false, "0123456789"},
        {"delete none", [](DataFile& f) { return f.DeleteRange(3, 0); }, false, "0123456789"},
        {"delete a negative count", [](DataFile& f) { return f.DeleteRange(3, -1); }, false, "0123456789"},
    };
    for (const Case& c : cases) {
        DataFile file = TenBytes();
        EXPECT_EQ(c.change(file), c.result) << c.name;
        EXPECT_EQ(S(file.Read()), c.expected) << c.name;
        // The length must follow every edit, matching the expected text's size.
        EXPECT_EQ(file.Length(), std::int64_t(std::string(c.expected).size())) << c.name;
    }
}

TEST(DataFileTest, AppendedLinesReadBackInOrder) {
    DataFile file;
    file.OpenMemoryFile();
    // These bytes include zeros, which the second append must keep in place and in order.
    const DataFile::Bytes first = {0x0D, 0x00, 0x0A, 0x00}, second = {0x61, 0x00};
    ASSERT_TRUE(file.Append(first));
    ASSERT_TRUE(file.Append(second));
    EXPECT_EQ(file.Read(), (DataFile::Bytes{0x0D, 0x00, 0x0A, 0x00, 0x61, 0x00}));
}

TEST(DataFileTest, ClosedFileReadsNothingAndRefusesChanges) {
    DataFile file;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Append(B("x")));
    EXPECT_FALSE(file.Overwrite(B("x")));
    EXPECT_FALSE(file.Insert(0, B("x")));
    EXPECT_FALSE(file.Clear());
    EXPECT_TRUE(file.Read().empty());
    // Assigning a fresh file and then closing it drops its contents, so the length reads 0.
    file = TenBytes();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Length(), 0);
    EXPECT_FALSE(file.DeleteRange(0, 1));
    // Opening again gives a new, empty file.
    file = TenBytes();
    file.OpenMemoryFile();
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Length(), 0);
}

// Copy construction and assignment each get their own bytes. Closing the original, or deleting all
// 12 bytes of the copy, leaves the other unchanged.
TEST(DataFileTest, CopiesHoldTheirOwnBytes) {
    DataFile original = TenBytes();
    DataFile copy(original);
    ASSERT_TRUE(copy.Append(B("ab")));
    original.Close();
    EXPECT_EQ(S(copy.Read()), "0123456789ab");
    EXPECT_TRUE(copy.IsOpen());
    DataFile assigned;
    assigned = copy;
    ASSERT_TRUE(copy.DeleteRange(0, 12));
    EXPECT_EQ(S(assigned.Read()), "0123456789ab");
}

}  // namespace
