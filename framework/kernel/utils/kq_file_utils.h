// File-system operations that do nothing when their subject is missing. Other failures are file
// errors, except in the guarded writers. Any thread may call these.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/kernel/utils/text_encoding.h"

namespace DODuzuvozav {
class IKQLogger;
}

namespace DODuzuvozav::KQFileUtils {

enum class CopyMode { MERGE, REPLACE };

void DeleteFileIfExists(const std::string& path);
void DeleteDirectoryIfExists(const std::string& dirPath);

// An existing destination is replaced in one step, or left as it was.
void MoveFile(const std::string& sourceFilePath, const std::string& destFilePath);
void CopyFile(const std::string& sourceFilePath, const std::string& destFilePath);

void CreateDirectoryIfNotExists(const std::string& dirPath);
void CreateParentDirectoriesIfNotExists(const std::string& filePath);
// Leaves the directory there and empty.
void CreateNewDirectory(const std::string& dirPath);
// Empties the directory, if there is one.
void ClearDirectory(const std::string& dirPath);

// The system's own deletions go through no link: a folder below the persistent data folder that a
// link takes elsewhere is left as it is, and `logger` is told that its clean-up leaves one out.
bool MayCleanUp(const std::string& folder, const IKQLogger& logger);

// Neither accepts a destination that would take the source with it, or that lies inside it.
void MoveDirectory(const std::string& sourceDirName, const std::string& destDirName);
// Without `overrideFile`, a file that exists at the destination is an error.
void CopyDirectory(const std::string& sourceDirName, const std::string& destDirName,
                   CopyMode copyMode, bool overrideFile, bool recursive);

// Empty without the file. The encoding is taken from a byte-order mark.
std::string ReadAllTextIfExists(const std::string& path);
std::optional<std::string> ReadAllBytesIfExists(const std::string& path);

// The guarded writers: they create the folder, and write a failure to the console instead of
// raising it.
void WriteAllText(const std::string& path, std::string_view contents, TextEncoding encoding,
                  bool setNoBackupFlagOnIOS = false);
void WriteAllText(const std::string& path, std::string_view contents,
                  bool setNoBackupFlagOnIOS = false);
void WriteAllBytes(const std::string& path, std::string_view bytes,
                   bool setNoBackupFlagOnIOS = false);
void Write(const std::string& path, bool setNoBackupFlagOnIOS, const std::function<void()>& action);

// Keeps a file out of the device's cloud backup, on a system that has one.
inline void SetNoBackupFlag(const std::string& /*path*/) {}

std::string GetStreamingAssetsURL();
std::string GetPersistentDataURL();

// `relativeTo` must exist; a file stands for its folder. The separator is "/" either way.
std::string GetRelativePath(const std::string& relativeTo, const std::string& path,
                            bool replaceDirectorySeparatorChar = true);

// Ignores case.
bool IsFileExtensionIn(std::string_view path, const std::vector<std::string>& extensions);

}  // namespace DODuzuvozav::KQFileUtils
