#include "engine/device/files.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/error.h"
#include "engine/core/scope_exit.h"

namespace Engine::Files {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view PartialSuffix = ".kq-partial";

[[noreturn]] void Fail(std::string_view action, const std::string& path, int code = errno) {
  Raise(ErrorKind::File, "cannot {} '{}': {}", action, path, std::generic_category().message(code));
}

// The system would stop reading the path at the NUL, and so reach another file.
bool HasNul(std::string_view path) { return path.find('\0') != path.npos; }

std::string FolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
}

// Tells this process's partial files from those of earlier ones; process ids are reused.
const std::string& ProcessMark() {
  [[clang::no_destroy]] static const std::string s_mark =
      fmt::format(".{:08x}-", std::random_device()());
  return s_mark;
}

// A FIFO would hold the open or the reading for good, a device may never end, and a rename would
// put a file in the place of either.
[[noreturn]] void RefuseType(const std::string& path, mode_t mode) {
  const std::string_view type = S_ISDIR(mode)                    ? "a directory"
                                : S_ISFIFO(mode)                 ? "a FIFO"
                                : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                : S_ISSOCK(mode)                 ? "a socket"
                                                                 : "something else";
  Raise(ErrorKind::Argument, "'{}' is {}, not a regular file", path, type);
}

// Without the empty last part that a trailing "/" gives.
fs::path Normal(const std::string& path) {
  const fs::path normal = fs::path(path).lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();
}

// Empty when the links cannot be resolved.
fs::path RealPath(const std::string& path) {
  if (HasNul(path)) return {};
  std::error_code error;
  fs::path real = fs::absolute(Normal(path), error);
  if (!error) real = fs::weakly_canonical(real, error);
  return error ? fs::path() : real;
}

// Where `path` lies in `folder` on the disk: "." for the folder itself, and empty or beginning
// with ".." outside it.
fs::path RealPlaceIn(const std::string& folder, const std::string& path) {
  const fs::path realFolder = RealPath(folder);
  const fs::path real = RealPath(path);
  return realFolder.empty() || real.empty() ? fs::path() : real.lexically_relative(realFolder);
}

void SyncFolder(const std::string& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

bool Exists(const std::string& path) {
  struct stat status {};
  return !HasNul(path) && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

int OpenForReading(const std::string& path) {
  if (HasNul(path)) Fail("read", path, EINVAL);
  // Looked at before the open, since a socket cannot be opened and a device may act on it, and
  // again after it, for what took the path's place meanwhile: a FIFO is opened without a wait.
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    RefuseType(path, status.st_mode);
  }
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) Fail("read", path);
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    RefuseType(path, status.st_mode);
  }
  return descriptor;
}

std::string Read(const std::string& path) {
  const int descriptor = OpenForReading(path);
  const ScopeExit close([descriptor] { ::close(descriptor); });

  struct stat status {};
  ::fstat(descriptor, &status);
  // One byte more than the size, so that the end is seen without growing.
  std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
  std::size_t size = 0;
  while (const ssize_t count = ::read(descriptor, bytes.data() + size, bytes.size() - size)) {
    if (count < 0 && errno != EINTR) Fail("read", path);
    if (count > 0) size += static_cast<std::size_t>(count);
    if (size == bytes.size()) bytes.resize(size * 2);
  }
  bytes.resize(size);
  return bytes;
}

std::optional<std::string> ReadIfExists(const std::string& path) {
  if (!Exists(path)) return std::nullopt;
  return Read(path);
}

void ReadInPieces(const std::string& path, const std::function<void(std::string_view)>& take) {
  const int descriptor = OpenForReading(path);
  const ScopeExit close([descriptor] { ::close(descriptor); });
  char piece[64 * 1024];
  while (const ssize_t count = ::read(descriptor, piece, sizeof piece)) {
    if (count < 0 && errno != EINTR) Fail("read", path);
    if (count > 0) take({piece, static_cast<std::size_t>(count)});
  }
}

bool IsSafeName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && !HasNul(name) &&
         name.find_first_of("/\\") == name.npos;
}

Place PlaceOf(const std::string& path, const std::string& folder) {
  const fs::path place = RealPlaceIn(folder, path);
  if (place.empty() || *place.begin() == "..") return Place::Outside;
  return place == "." ? Place::Folder : Place::Inside;
}

bool IsWhereWritten(const std::string& path, const std::string& folder) {
  const fs::path written = Normal(path).lexically_relative(Normal(folder));
  const fs::path place = RealPlaceIn(folder, path);
  return !place.empty() && *place.begin() != ".." && place == written;
}

std::string Join(std::string_view folder, std::string_view name) {
  return fmt::format("{}{}{}", folder, folder.empty() || folder.ends_with('/') ? "" : "/", name);
}

DurableFile::DurableFile(std::string path, Access access) : _path(std::move(path)) {
  static std::atomic<unsigned> s_count = 0;
  if (HasNul(_path)) Fail("write", _path, EINVAL);
  CheckReplaceable(_path);
  const std::string folder = FolderOf(_path);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) Fail("write", _path, error.value());

  _partialPath = fmt::format("{}/{}{}{}", folder, ProcessMark(), ++s_count, PartialSuffix);
  _descriptor = ::open(_partialPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                       access == Access::OwnerOnly ? 0600 : 0666);
  if (_descriptor < 0) Fail("write", _path);
}

DurableFile::~DurableFile() {
  if (_descriptor < 0) return;
  ::close(_descriptor);
  ::unlink(_partialPath.c_str());
}

void DurableFile::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(_descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno != EINTR) Fail("write", _path);
    if (count > 0) bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

void DurableFile::Commit() {
  if (::fsync(_descriptor) != 0 || ::rename(_partialPath.c_str(), _path.c_str()) != 0) {
    Fail("write", _path);
  }
  ::close(std::exchange(_descriptor, -1));
  SyncFolder(FolderOf(_path));
}

void Write(const std::string& path, std::string_view bytes, Access access) {
  DurableFile file(path, access);
  file.Append(bytes);
  file.Commit();
}

void CheckReplaceable(const std::string& path) {
  struct stat status {};
  if (HasNul(path) || ::lstat(path.c_str(), &status) != 0) return;
  if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) RefuseType(path, status.st_mode);
}

bool IsPartial(std::string_view path) { return path.ends_with(PartialSuffix); }

void RemoveLeftovers(const std::string& folder, const std::string& within) {
  if (!IsWhereWritten(folder, within)) return;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename();
    if (IsPartial(name) && !name.starts_with(ProcessMark())) fs::remove(entry.path(), ignored);
  }
}

}  // namespace Engine::Files
