// Files and folders: existence, whole-file reads and writes, the folders the program works in,
// the find-file command and the process-events command. Paths are ANSI (GBK) text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether path names an existing file (not a folder).
bool FileExists(const std::string& path);
// Whether path names an existing folder.
bool FolderExists(const std::string& path);
// Creates the folder (its parent must exist). True when it exists afterwards.
bool CreateFolder(const std::string& path);
// Deletes a file. False when it was not there or cannot be deleted.
bool RemoveFile(const std::string& path);

// The whole content of a file; empty when it is missing or cannot be read.
std::string ReadWholeFile(const std::string& path);
// The whole content of a file, every byte (NULs included); nothing when it is missing or cannot be
// read, so that a failed read is told apart from an empty file.
std::optional<std::string> ReadFileBytes(const std::string& path);
// Replaces the file's content with bytes (creating the file). False unless every byte was written.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// Replaces the file's content with bytes as one step: they are written to a new file in the same
// folder, flushed, and that file then takes the old one's place (MoveFileEx, replacing). A failure
// at any point leaves the old file as it was and no new file behind. False when the file was not
// replaced.
bool ReplaceFileContent(const std::string& path, const std::string& bytes);

// How many writes of files this program has made through WriteWholeFile, ReplaceFileContent and
// the INI writes (WriteIniText, DeleteIniKey): a kept reading of a file is stale once it changes.
std::uint64_t OwnFileWriteCount();
// Counts one more write (the writes named above do it themselves).
void CountOwnFileWrite();

// The folder of the running program, with a trailing backslash.
std::string ProgramFolder();
// The user's temporary folder, with a trailing backslash.
std::string TemporaryFolder();
// The user's application-data folder (roaming), with a trailing backslash; empty when unknown.
std::string AppDataFolder();
// The path with a backslash added when it does not end in one (an empty path stays empty).
std::string WithTrailingBackslash(std::string path);

// Paths are walked by characters of the system's ANSI code page, as the file system reads them:
// the second byte of a double-byte character (GBK "淺" is 9C 5C) is never taken for a "\".
// Whether the path's last character is "\" or "/".
bool EndsWithPathSeparator(std::string_view path);
// The number of "\" characters in the path.
std::size_t CountBackslashes(std::string_view path);
// The path up to and including its last "\" or "/"; empty when it has none.
std::string FolderOfPath(std::string_view path);

// The file name part of a path, without its extension unless keepExtension ("a\b.c.mp3" -> "b.c").
std::string FileTitle(const std::string& path, bool keepExtension = false);

// The extension of a path with its dot ("a.b.mp3" -> ".mp3"); empty when there is none.
std::string FileExtension(const std::string& path);

// What FindFileNames lists.
enum class FindKind { Files, Folders };

// The names (without folder) of the entries matching a pattern such as "C:\x\plugins\bass*.dll",
// in the order the file system returns them. Files lists everything but folders; Folders lists
// only folders, without "." and "..". Empty when the folder is missing or nothing matches.
std::vector<std::string> FindFileNames(const std::string& pattern, FindKind kind = FindKind::Files);

// Dispatches every message waiting in this thread's queue, so that windows stay responsive during
// a long piece of work. A WM_QUIT found there ends it: the quit is put back for the message loop
// (with its exit code) and the result is true; a caller that waits in a loop stops waiting then,
// since a pending quit wakes every later wait at once.
bool ProcessEvents();
