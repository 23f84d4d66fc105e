#include "engine/device/shared_bytes.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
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

[[noreturn]] void Fail(const std::string& path, int code) {
  Raise(ErrorKind::File, "cannot read '{}': {}", path, std::generic_category().message(code));
}

}  // namespace

SharedBytes::SharedBytes(std::string bytes) {
  const auto owner = std::make_shared<const std::string>(std::move(bytes));
  _view = *owner;
  _owner = owner;
}

SharedBytes SharedBytes::OfFile(const std::string& path) {
  if (!Files::Exists(path)) Fail(path, ENOENT);
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) Fail(path, errno);
  const ScopeExit close([descriptor] { ::close(descriptor); });

  struct stat status {};
  ::fstat(descriptor, &status);
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size < LeastMappedSize) return SharedBytes(Files::Read(path));

  void* start = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
  if (start == MAP_FAILED) Fail(path, errno);
  SharedBytes mapped;
  mapped._owner = std::shared_ptr<void>(start, [size](void* memory) { ::munmap(memory, size); });
  mapped._view = {static_cast<const char*>(start), size};
  return mapped;
}

}  // namespace Engine
