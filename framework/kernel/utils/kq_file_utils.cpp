/*
 * Builds the file operations on the standard file system library and the engine's `Files`. Changes
 * made through the library run inside `Attempt`, which turns its exceptions into file errors.
 * Moves try a rename first and fall back to copying and then deleting the source. Directory
 * operations compare the real locations of both sides before they delete or create anything. The
 * text and byte writers all end in `Write`, which logs a failure and returns normally.
 */
#include "framework/kernel/utils/kq_file_utils.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/text.h"
#include "engine/device/application.h"
#include "engine/device/device_profile.h"
#include "engine/device/files.h"
#include "framework/kernel/logging/ikq_logger.h"

namespace DODuzuvozav::KQFileUtils {
namespace {

namespace fs = std::filesystem;

// Runs an operation on `path`, and raises its failure as a file error.
auto Attempt(std::string_view verb, const std::string& path, const auto& operation) {
  // The system would stop reading the path at a NUL, and so reach another file.
  std::error_code code = std::make_error_code(std::errc::invalid_argument);
  // The operation's result is returned from inside the `try`. The raise below is reached with the
  // preset code for a path with a NUL, or with the code of the exception caught.
  try {
    if (path.find('\0') == path.npos) return operation();
  } catch (const fs::filesystem_error& error) {
    code = error.code();
  }
  Raise(ErrorKind::File, "cannot {} '{}': {}", verb, path, code.message());
}

// Follows links. A path that cannot be examined counts as no directory.
bool IsDirectory(const std::string& path) {
  std::error_code absent;
  return path.find('\0') == path.npos && fs::is_directory(path, absent);
}

// Compares what the paths lead to, not their spelling, so a path through a link equals the direct
// one. False when either is missing.
bool AreSame(const std::string& first, const std::string& second) {
  std::error_code absent;
  return fs::equivalent(first, second, absent);
}

// Whether `inner` is `outer` or lies below it.
bool Contains(const std::string& outer, const std::string& inner) {
  // Links are resolved as far as the path exists, so the destination may still be missing. The
  // separator added at the end keeps "/a/bc" from counting as inside "/a/b": "/a/bc/" does not
  // start with "/a/b/".
  const auto real = [](const std::string& path) {
    return Attempt("find", path,
                   [&] { return (fs::weakly_canonical(fs::absolute(path)) / "").string(); });
  };
  return real(inner).starts_with(real(outer));
}

[[noreturn]] void RejectOverlap(const std::string& source, const std::string& dest) {
  Raise(ErrorKind::File, "'{}' and '{}' must not lie inside each other", source, dest);
}

// Reads the whole listing before the caller deletes or copies anything, so that those changes
// cannot disturb the iteration.
std::vector<fs::path> EntriesOf(const std::string& folder) {
  return Attempt("list", folder, [&] {
    return std::vector<fs::path>(fs::directory_iterator(folder), fs::directory_iterator());
  });
}

// False when the two are on different file systems.
bool Rename(const std::string& source, const std::string& dest) {
  return Attempt("move to", dest, [&] {
    std::error_code error;
    fs::rename(source, dest, error);
    // Only a move between file systems is left to the caller, who can copy instead. Any other
    // failure is thrown for `Attempt` to raise.
    if (error && error != std::errc::cross_device_link) throw fs::filesystem_error(source, error);
    return !error;
  });
}

std::string AsUrl(const std::string& path, bool needsScheme) {
  return needsScheme ? "file://" + path : path;
}

}  // namespace

void DeleteFileIfExists(const std::string& path) {
  if (Files::Exists(path)) Attempt("delete", path, [&] { fs::remove(path); });
}

void DeleteDirectoryIfExists(const std::string& dirPath) {
  // If `dirPath` is itself a link to a directory, only the link is removed, not what it leads to.
  if (IsDirectory(dirPath)) Attempt("delete", dirPath, [&] { fs::remove_all(dirPath); });
}

void MoveFile(const std::string& sourceFilePath, const std::string& destFilePath) {
  if (!Files::Exists(sourceFilePath) || AreSame(sourceFilePath, destFilePath)) return;
  Files::CheckReplaceable(destFilePath);
  if (Rename(sourceFilePath, destFilePath)) return;
  // The source is deleted only after the copy is complete; an error while copying leaves it in
  // place.
  CopyFile(sourceFilePath, destFilePath);
  DeleteFileIfExists(sourceFilePath);
}

void CopyFile(const std::string& sourceFilePath, const std::string& destFilePath) {
  if (!Files::Exists(sourceFilePath) || AreSame(sourceFilePath, destFilePath)) return;
  Files::DurableFile copy(destFilePath);
  Files::ReadInPieces(sourceFilePath, [&copy](std::string_view piece) { copy.Append(piece); });
  // An error while reading skips this step, so an incomplete copy does not replace the
  // destination.
  copy.Commit();
}

void CreateDirectoryIfNotExists(const std::string& dirPath) {
  Attempt("create", dirPath, [&] { fs::create_directories(dirPath); });
}

void CreateParentDirectoriesIfNotExists(const std::string& filePath) {
  const fs::path parent = fs::path(filePath).parent_path();
  // A bare name such as "a.txt" has no parent, and there is nothing to create.
  if (!parent.empty()) CreateDirectoryIfNotExists(parent);
}

void CreateNewDirectory(const std::string& dirPath) {
  DeleteDirectoryIfExists(dirPath);
  CreateDirectoryIfNotExists(dirPath);
}

void ClearDirectory(const std::string& dirPath) {
  if (!IsDirectory(dirPath)) return;
  // The directory itself stays, unlike in `CreateNewDirectory`, which deletes it and makes it
  // anew. An entry that is a link is removed without touching its target.
  for (const fs::path& entry : EntriesOf(dirPath)) {
    Attempt("delete", entry, [&] { fs::remove_all(entry); });
  }
}

bool MayCleanUp(const std::string& folder, const IKQLogger& logger) {
  if (Files::IsWhereWritten(folder, Application::PersistentDataPath())) return true;
  logger.Warn(LogValues("The clean-up leaves out a folder reached through a link:", folder));
  return false;
}

void MoveDirectory(const std::string& sourceDirName, const std::string& destDirName) {
  if (!IsDirectory(sourceDirName) || AreSame(sourceDirName, destDirName)) return;
  // Must come before `CreateNewDirectory`, which deletes the destination: moving "/a/b" to "/a"
  // would otherwise delete the source with it.
  if (Contains(sourceDirName, destDirName) || Contains(destDirName, sourceDirName)) {
    RejectOverlap(sourceDirName, destDirName);
  }
  // A rename replaces an empty directory, and needs the parents that this creates.
  CreateNewDirectory(destDirName);
  if (Rename(sourceDirName, destDirName)) return;
  // The destination has just been emptied, so merging is enough. The source goes only once
  // everything is copied.
  CopyDirectory(sourceDirName, destDirName, CopyMode::MERGE, true, true);
  DeleteDirectoryIfExists(sourceDirName);
}

void CopyDirectory(const std::string& sourceDirName, const std::string& destDirName,
                   CopyMode copyMode, bool overrideFile, bool recursive) {
  if (!IsDirectory(sourceDirName)) return;
  const bool replaces = copyMode == CopyMode::REPLACE;
  // Replacing deletes the destination, so the source must not be in it. A recursive copy into the
  // source would meet its own output. Merging "/a" into "/a/b" without recursion passes both
  // tests.
  if ((replaces && Contains(destDirName, sourceDirName)) ||
      (recursive && Contains(sourceDirName, destDirName))) {
    RejectOverlap(sourceDirName, destDirName);
  }
  replaces ? CreateNewDirectory(destDirName) : CreateDirectoryIfNotExists(destDirName);

  auto entries = EntriesOf(sourceDirName);
  // Files come before folders, so a file that clashes at this level raises its error before any
  // subfolder is entered.
  std::ranges::partition(entries, [](const fs::path& entry) { return !IsDirectory(entry); });
  for (const fs::path& entry : entries) {
    const std::string target = destDirName / entry.filename();
    if (IsDirectory(entry)) {
      // Without `recursive`, subfolders are left out entirely; not even empty ones are made.
      if (recursive) CopyDirectory(entry, target, copyMode, overrideFile, recursive);
    } else if (overrideFile || !Files::Exists(target)) {
      CopyFile(entry, target);
    } else {
      // Files copied before this one stay at the destination.
      Raise(ErrorKind::File, "cannot copy to '{}': the file exists", target);
    }
  }
}

std::string ReadAllTextIfExists(const std::string& path) {
  // A missing file and an empty one give the same result here; `ReadAllBytesIfExists` tells them
  // apart.
  return DecodeText(Files::ReadIfExists(path).value_or(""));
}

std::optional<std::string> ReadAllBytesIfExists(const std::string& path) {
  return Files::ReadIfExists(path);
}

void WriteAllText(const std::string& path, std::string_view contents, TextEncoding encoding,
                  bool setNoBackupFlagOnIOS) {
  WriteAllBytes(path, EncodeText(contents, encoding), setNoBackupFlagOnIOS);
}

void WriteAllText(const std::string& path, std::string_view contents, bool setNoBackupFlagOnIOS) {
  // Writes the contents as they are, with no encoding step.
  WriteAllBytes(path, contents, setNoBackupFlagOnIOS);
}

void WriteAllBytes(const std::string& path, std::string_view bytes, bool setNoBackupFlagOnIOS) {
  Write(path, setNoBackupFlagOnIOS, [&] { Files::Write(path, bytes); });
}

void Write(const std::string& path, bool setNoBackupFlagOnIOS,
           const std::function<void()>& action) {
  try {
    CreateParentDirectoriesIfNotExists(path);
    action();
    // Reached only when the action has raised no error.
    if (setNoBackupFlagOnIOS) SetNoBackupFlag(path);
  } catch (const std::exception& error) {
    Console::Error(fmt::format("{}: {}", KindOf(error), error.what()));
  }
}

std::string GetStreamingAssetsURL() {
  return AsUrl(Application::StreamingAssetsPath(),
               Device::IsEditor() || Device::Platform() == RuntimePlatform::iOS);
}

std::string GetPersistentDataURL() {
  return AsUrl(Application::PersistentDataPath(), Device::Platform() != RuntimePlatform::Desktop);
}

std::string GetRelativePath(const std::string& relativeTo, const std::string& path, bool) {
  if (relativeTo.empty()) Raise(ErrorKind::Argument, "the argument relativeTo is empty");
  if (path.empty()) Raise(ErrorKind::Argument, "the argument path is empty");
  const bool isFolder = IsDirectory(relativeTo);
  if (!isFolder && !Files::Exists(relativeTo)) {
    Raise(ErrorKind::File, "there is no '{}'", relativeTo);
  }
  // Both paths are made absolute and normalised by their text alone, so `path` need not exist and
  // links are not resolved.
  const fs::path base = fs::absolute(relativeTo).lexically_normal();
  const fs::path target = fs::absolute(path).lexically_normal();
  // Relates the folders first and then adds the file name. From the folder "/a/b", "/a/c/d.txt"
  // gives "../c" and so "../c/d.txt". A target directly in the base folder gives ".", which is
  // dropped to leave just "d.txt".
  const fs::path folder =
      target.parent_path().lexically_relative(isFolder ? base : base.parent_path());
  return folder == "." ? target.filename() : folder / target.filename();
}

bool IsFileExtensionIn(std::string_view path, const std::vector<std::string>& extensions) {
  const std::string lower = ToLower(path);
  return std::ranges::any_of(extensions, [&](const std::string& extension) {
    // Compares the end of the whole path, so an entry should bring its own dot: ".png" matches
    // "A.PNG".
    return lower.ends_with(ToLower(extension));
  });
}

}  // namespace DODuzuvozav::KQFileUtils
