/*
 * Tests the registry helpers against a key of the test's own, opened under HKEY_CURRENT_USER: text
 * values are written, read back with defaults, tested for existence and deleted, and other value
 * kinds are read. SplitRegistryValuePath cuts a single path into a subkey and a value name at the
 * last separator, where a "\" byte that is part of a double-byte character does not count. The
 * path-form commands are checked against the key-and-name functions, so both forms must reach the
 * same value.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "tests/support/test_support.h"

namespace {

// A key of the test's own, empty at the start.
class RegistryTest : public ::testing::Test {
protected:
    sbtest::TestRegistryKey testKey{"registry"};
    std::string key = testKey.Path();
};

TEST_F(RegistryTest, WriteReadDelete) {
    // A value that was never written gives the default and does not exist.
    EXPECT_EQ(ReadRegistryText(key, "parameter", "0"), "0");
    EXPECT_FALSE(RegistryValueExists(key, "parameter"));
    ASSERT_TRUE(WriteRegistryText(key, "parameter", "1"));
    ASSERT_TRUE(WriteRegistryText(key, "鸣盒", "C:\\程序\\soundboard.exe"));
    EXPECT_EQ(ReadRegistryText(key, "parameter", "0"), "1");
    EXPECT_EQ(ReadRegistryText(key, "鸣盒"), "C:\\程序\\soundboard.exe");
    EXPECT_TRUE(RegistryValueExists(key, "鸣盒"));
    EXPECT_TRUE(DeleteRegistryValue(key, "鸣盒"));
    EXPECT_FALSE(RegistryValueExists(key, "鸣盒"));
    // Deleting a value that is already gone reports failure.
    EXPECT_FALSE(DeleteRegistryValue(key, "鸣盒"));
    EXPECT_EQ(ReadRegistryText(key, "鸣盒", "none"), "none");
    EXPECT_TRUE(DeleteRegistryValue(key, "parameter"));
}

TEST_F(RegistryTest, OtherValueKindsAndUnterminatedStrings) {
    HKEY k;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    const DWORD number = 7;
    // The values are written through Win32 directly to create kinds that WriteRegistryText never
    // writes.
    RegSetValueExA(k, "dword", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegSetValueExA(k, "binary", 0, REG_BINARY, reinterpret_cast<const BYTE*>("ab"), 2);
    // Three bytes with no terminator: the reader must stop at the stored size.
    RegSetValueExA(k, "raw", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3);  // no terminator
    RegCloseKey(k);
    // A DWORD reads as decimal text, while a binary value gives the default.
    EXPECT_EQ(ReadRegistryText(key, "dword"), "7");
    EXPECT_EQ(ReadRegistryText(key, "binary", "d"), "d");
    EXPECT_EQ(ReadRegistryText(key, "raw"), "abc");
    for (const char* name : {"dword", "binary", "raw"}) DeleteRegistryValue(key, name);
}

}  // namespace

namespace {

TEST(RegistryPathTest, TheLastComponentIsTheValueName) {
    const struct {
        std::string path;
        std::string subKey;
        std::string valueName;
    } cases[] = {
        {"software\\microsoft\\windows\\CurrentVersion\\Run\\鸣盒", "software\\microsoft\\windows\\CurrentVersion\\Run",
         "鸣盒"},
        {"SOFTWARE\\update\\parameter", "SOFTWARE\\update", "parameter"},
        {"value", "", "value"},
        {"key\\", "key", ""},
        // 淺 (9C 5C) ends in a "\" byte: it is a character of the name, not a separator.
        {"Software\\x\\淺", "Software\\x", "淺"},
        {"Software\\淺\\v", "Software\\淺", "v"},
        {"Software\\x\\a/b:c", "Software\\x", "a/b:c"},
    };
    for (const auto& c : cases) {
        // A path with no separator has an empty subkey, and a trailing separator gives an empty
        // value name. "/" and ":" are not separators.
        const RegistryValuePath split = SplitRegistryValuePath(c.path);
        EXPECT_EQ(split.subKey, c.subKey) << c.path;
        EXPECT_EQ(split.valueName, c.valueName) << c.path;
    }
}

TEST_F(RegistryTest, PathCommandsWriteReadTestAndDelete) {
    const std::string path = key + "\\鸣盒";
    EXPECT_FALSE(RegistryPathExists(path));
    EXPECT_EQ(ReadRegistryPathText(path, "0"), "0");
    // The quotes are part of the value and are stored as given.
    ASSERT_TRUE(WriteRegistryPathText(path, "\"C:\\程序\\soundboard.exe\""));
    EXPECT_TRUE(RegistryPathExists(path));
    EXPECT_EQ(ReadRegistryPathText(path), "\"C:\\程序\\soundboard.exe\"");
    // The path form and the key-and-name form reach the same value.
    EXPECT_EQ(ReadRegistryText(key, "鸣盒"), "\"C:\\程序\\soundboard.exe\"");
    EXPECT_TRUE(DeleteRegistryPathValue(path));
    EXPECT_FALSE(RegistryPathExists(path));
    EXPECT_FALSE(DeleteRegistryPathValue(path));
    // A missing subkey answers false rather than failing in some other way.
    EXPECT_FALSE(RegistryPathExists(key + "\\missing\\value"));
}

}  // namespace
