// Reading files, and storing them so that a file is whole or absent whenever the power fails.
// Failures are file errors that name the path. Only regular files are read and written: anything
// else at the path, a FIFO, a device or a directory say, is an argument error, and is never waited
// on. Any thread may call these.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Files {

// Whether `path` is a regular file.
bool Exists(const std::string& path);

// A descriptor open for reading, which the caller closes.
int OpenForReading(const std::string& path);
std::string Read(const std::string& path);
std::optional<std::string> ReadIfExists(const std::string& path);
// For a file that need not be in memory as a whole.
void ReadInPieces(const std::string& path, const std::function<void(std::string_view)>& take);

// The check for a name that came from outside, before it joins a path: not empty, no separator, no
// NUL, neither "." nor "..".
bool IsSafeName(std::string_view name);

// Where `path` lies against `folder` once the links in the part of each that exists are resolved.
// Guards compare this and not the text, since a link already on the disk takes a path anywhere. A
// path that cannot be resolved, through a loop of links say, counts as outside.
enum class Place { Outside, Folder, Inside };
Place PlaceOf(const std::string& path, const std::string& folder);

// Whether `path`, below `folder` as written, lies there on the disk too: no link on its way leads
// elsewhere. The system's own clean-ups delete through no link.
bool IsWhereWritten(const std::string& path, const std::string& folder);

// Puts a "/" between the two unless `folder` is empty or ends in one. It serves for URLs too.
std::string Join(std::string_view folder, std::string_view name);

enum class Access { Everyone, OwnerOnly };

// A file that is written beside its target, and takes the target's name only once it is complete
// and on the disk. Dropped without `Commit`, it leaves nothing. Missing folders are created. A link
// in the target's place is replaced as a link.
class DurableFile {
 public:
  explicit DurableFile(std::string path, Access access = Access::Everyone);
  DurableFile(const DurableFile&) = delete;
  DurableFile& operator=(const DurableFile&) = delete;
  ~DurableFile();

  void Append(std::string_view bytes);
  void Commit();

 private:
  std::string _path;
  std::string _partialPath;
  int _descriptor = -1;
};

void Write(const std::string& path, std::string_view bytes, Access access = Access::Everyone);

// The check of the target that a `DurableFile` makes, for a file that takes the target's name by
// other means: there may be nothing there, a regular file or a link.
void CheckReplaceable(const std::string& path);

// Whether a `DurableFile` gave the file that name while it is being written.
bool IsPartial(std::string_view path);

// Deletes what the interrupted writes of earlier processes left directly in `folder`, unless a link
// on its way from `within`, the persistent data folder say, leads elsewhere.
void RemoveLeftovers(const std::string& folder, const std::string& within);

}  // namespace Engine::Files
