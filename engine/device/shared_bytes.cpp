/*
 * Holds read-only bytes behind one shared owner, either a string on the heap or a private file
 * mapping, with a view into it that copies of the object carry along. `OfFile` picks between the
 * two by size, and `Copy` reads through the kept descriptor where there is one, else out of the
 * view.
 */
#include "engine/device/shared_bytes.h"

#include <cerrno>
#include <system_error>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/error.h"
#include "engine/core/scope_exit.h"
#include "engine/device/files.h"

namespace Engine {
namespace {

// Below this, reading is cheaper than mapping.
constexpr std::size_t LeastMappedSize = 64 * 1024;

// Past this many open files, a mapping goes without its descriptor, so that they never run out.
constexpr int MaxKeptDescriptor = 256;

[[noreturn]] void Fail(const std::string& path, int code) {
  Raise(ErrorKind::File, "cannot read '{}': {}", path, std::generic_category().message(code));
}

}  // namespace

SharedBytes::SharedBytes(std::string bytes) {
  const auto owner = std::make_shared<const std::string>(std::move(bytes));
  // Taken after the move, since a short string keeps its characters inside itself and they change
  // address with it.
  _view = *owner;
  _owner = owner;
}

SharedBytes SharedBytes::OfFile(const std::string& path) {
  if (!Files::Exists(path)) Fail(path, ENOENT);
  int descriptor = Files::OpenForReading(path);
  const ScopeExit close([&descriptor] {
    if (descriptor >= 0) ::close(descriptor);
  });

  struct stat status {};
  ::fstat(descriptor, &status);
  const auto size = static_cast<std::size_t>(status.st_size);
  // An empty file goes this way too, as `mmap` refuses a length of zero.
  if (size < LeastMappedSize) return SharedBytes(Files::Read(path));

  void* start = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
  if (start == MAP_FAILED) Fail(path, errno);
  SharedBytes mapped;
  // The exchange leaves -1 behind, so `close` spares a kept descriptor. One above the bound is
  // closed on return; the mapping outlives that.
  if (descriptor <= MaxKeptDescriptor) mapped._descriptor = std::exchange(descriptor, -1);
  // The last copy to go unmaps the memory and closes the descriptor, hence the captured values.
  mapped._owner = std::shared_ptr<void>(start, [size, kept = mapped._descriptor](void* memory) {
    ::munmap(memory, size);
    if (kept >= 0) ::close(kept);
  });
  mapped._view = {static_cast<const char*>(start), size};
  return mapped;
}

std::string SharedBytes::Copy(std::size_t offset, std::size_t size) const {
  if (_descriptor < 0) return std::string(_view.substr(offset, size));
  std::string bytes(size, '\0');
  // `pread` may give fewer bytes than asked, so the loop goes on from `done`. Zero means that the
  // file now ends too early, and only an interrupted call is repeated.
  for (std::size_t done = 0; done < size;) {
    const ssize_t count = ::pread(_descriptor, bytes.data() + done, size - done, offset + done);
    if (count > 0) {
      done += count;
    } else if (count == 0 || errno != EINTR) {
      Raise(ErrorKind::File, "the file can no longer be read");
    }
  }
  return bytes;
}

}  // namespace Engine
